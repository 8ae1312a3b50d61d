/*
 * Loads the SDK's asset folder and checks both outcomes: the shipped files build a working scene,
 * and a single bad file stops the load with a one-line error. On the good path SdkAssets::Load
 * feeds SdkSetup::Create, and after two frames the static instances are compared with the
 * components it returned. On the bad path the shipped folder is copied, one file is replaced or
 * removed, and the exception text is matched. Sound clips and the Ball template are registered
 * first because the settings refer to them by name. The last case needs no engine and checks that
 * a reset clears the static instance pointers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_clips.h"
#include "platform/audio/synth.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "sdk/camera/camera_controller.h"
#include "sdk/camera/camera_manager.h"
#include "sdk/events/controller.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/localization/language_manager.h"
#include "sdk/pools/pool_manager.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/build_settings.h"
#include "sdk/services/game_settings.h"
#include "sdk/services/sound_manager.h"
#include "sdk/services/sound_settings.h"
#include "tests/sdk/sdk_test.h"

namespace {

using namespace Quenvo;
namespace fs = std::filesystem;

class SdkSetupTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    // Has to run first: it builds the engine whose template registry is filled below.
    SdkTest::SetUp();
    // Clip names are resolved while the sound settings load, and an unknown one is an error, so
    // the clips must be registered before any load.
    plat::RegisterSynthClips();
    // Supplies the template that the pool settings name. Each instance carries a PoolObject and is
    // created under the parent it is given.
    engine().templates().Register("Ball", [](plat::Scene& s, plat::Node* parent) -> plat::Node& {
      plat::Node& n = s.CreateNode("Ball", parent);
      n.AddComponent<PoolObject>();
      return n;
    });
  }
};

TEST_F(SdkSetupTest, ShippedAssetsLoadAndMakeAWorkingScene) {
  const SdkAssets assets = SdkAssets::Load(BURROWERS_ASSETS_DIR);
  EXPECT_EQ(assets.buildSettings->gameName, "Burrowers");
  EXPECT_EQ(assets.buildSettings->targetFPS, 60);
  const SdkScene sdk = SdkSetup::Create(scene(), assets);
  // Lets the new components run before the static instances are read.
  Frames(2);
  EXPECT_TRUE(SaveManager::saveContainer);
  EXPECT_EQ(GameManager::Instance, sdk.gameManager);
  EXPECT_EQ(Controller::Instance, sdk.controller);
  EXPECT_EQ(Controller::Instance->mainCamera, sdk.camera);
  EXPECT_EQ(Controller::Instance->currentMousePos.size(), 65u);
  EXPECT_EQ(PoolManager::Instance, sdk.poolManager);
  ASSERT_NE(PoolManager::Instance->GetPool("Ball"), nullptr);
  EXPECT_EQ(SoundManager::Instance, sdk.soundManager);
  EXPECT_EQ(LanguageManager::GetText(0), "English");
  EXPECT_EQ(CameraManager::CurrentCameraController, sdk.cameraController);
  EXPECT_EQ(plat::Camera::main(), sdk.camera);
  // Create was called without options, so the camera must stand at the default option's position.
  EXPECT_EQ(sdk.cameraController->startPosition, SdkSetupOptions{}.cameraPosition);
  // Nothing is asserted about the sound; the case only requires that a name from the shipped table
  // can be played without an exception.
  SoundManager::PlaySoundEffect("Button");
}

// Each case damages one file of an otherwise valid asset folder, so the error can only come from
// that file, whatever the loading order.
class BadContent : public SdkSetupTest {
 protected:
  // A copy of the shipped assets with one file replaced (or removed when `text` is null).
  std::string AssetsWith(const std::string& relative, const char* text) {
    const std::string root = dataDir() + "/assets";
    // Without an overwrite option this copy fails on files that already exist, so a test that
    // calls the helper twice must delete the folder in between.
    fs::copy(BURROWERS_ASSETS_DIR, root, fs::copy_options::recursive);
    // A null text means a missing file, which is a different fault from an empty one. Binary mode
    // writes line ends exactly as given.
    if (text)
      std::ofstream(root + "/" + relative, std::ios::binary) << text;
    else
      fs::remove(root + "/" + relative);
    return root;
  }
};

TEST_F(BadContent, EveryFaultStopsTheLoadWithOneLineNamingFileFieldAndFault) {
  // Each row holds the file to damage, its new content and the end of the expected message. In the
  // row with the repeated pool name, BigBall is not a registered template, yet the duplicate name
  // is the fault reported.
  const struct {
    const char* file;
    const char* text;
    const char* message;  // after the file's path
  } cases[] = {
      {"settings/build_settings.json", nullptr, ": cannot open the file"},
      {"settings/build_settings.json", "{\"targetFPS\": \"sixty\"}", ": targetFPS: must be an integer, got \"sixty\""},
      {"settings/build_settings.json", "{\"targetFPS\": 0}", ": targetFPS: must be a positive number of frames per second, got 0"},
      {"settings/build_settings.json", "{\"gameNmae\": \"x\"}", ": gameNmae: unknown key"},
      {"settings/build_settings.json", "[1, 2]", ": must be an object, got [1,2]"},
      {"settings/game_settings.json", "{\"tutoOnStartScreen\": \"Swipe\"}",
       ": tutoOnStartScreen: unknown tutorial kind \"Swipe\" (None, TapSwerve, TapHold, TapSlide or VirtualStickTuto)"},
      {"settings/game_settings.json", "{\"showTikTokUI\": 1}", ": showTikTokUI: must be true or false, got 1"},
      {"settings/sound_settings.json", "{\"Li_SoundEffects\": [{\"s_SoundEffectName\": \"Button\", \"Audio_Clip\": \"nope\"}]}",
       ": Li_SoundEffects[0].Audio_Clip: no sound clip named \"nope\""},
      {"settings/sound_settings.json", "{\"Li_SoundEffects\": [{\"Audio_Clip\": \"click\"}]}",
       ": Li_SoundEffects[0].s_SoundEffectName: missing or empty"},
      {"settings/sound_settings.json", "{\"Li_SoundEffects\": {}}", ": Li_SoundEffects: must be an array, got {}"},
      {"settings/pool_manager_settings.json", "{\"pools\": [{\"poolName\": \"Ball\", \"startPoolQuantity\": 1.5, \"poolTemplate\": \"Ball\"}]}",
       ": pools[0].startPoolQuantity: must be an integer, got 1.5"},
      {"settings/pool_manager_settings.json",
       "{\"pools\": [{\"poolName\": \"Ball\", \"poolTemplate\": \"Ball\"}, {\"poolName\": \"Spark\", \"poolTemplate\": \"Ball\"},"
       " {\"poolName\": \"Ball\", \"poolTemplate\": \"BigBall\"}]}",
       ": pools[2].poolName: \"Ball\" is already the name of pools[0]"},
      {"settings/sound_settings.json",
       "{\"Li_SoundEffects\": [{\"s_SoundEffectName\": \"Hit\", \"Audio_Clip\": \"hit\", \"pitchMin\": 1.2, \"pitchMax\": 0.9}]}",
       ": Li_SoundEffects[0].pitchMin: 1.2 is above pitchMax (0.9)"},
      // pitchMax left out keeps its default of 1.
      {"settings/sound_settings.json",
       "{\"Li_SoundEffects\": [{\"s_SoundEffectName\": \"Hit\", \"Audio_Clip\": \"hit\"},"
       " {\"s_SoundEffectName\": \"Coin\", \"Audio_Clip\": \"coin\", \"hasVariablePitch\": true, \"pitchMin\": 1.5}]}",
       ": Li_SoundEffects[1].pitchMin: 1.5 is above pitchMax (1)"},
      {"text/texts.csv", nullptr, ": cannot open the file"},
      {"text/texts.csv", "Key,Value\n", ": row 0: the header names no language (for example English)"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.file) + " / " + (k.text ? k.text : "(missing)"));
    std::error_code ec;
    // Clears the copy left by the previous round. The error code overload keeps a missing folder,
    // as in the first round, from throwing.
    fs::remove_all(dataDir() + "/assets", ec);
    const std::string root = AssetsWith(k.file, k.text);
    try {
      SdkAssets::Load(root);
      // Reached only if the load wrongly succeeds. Unlike FAIL, this records the failure and lets
      // the remaining rows run.
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // Compares the whole text, not a part of it. For targetFPS 0 that is the full path of
      // build_settings.json followed by ": targetFPS: must be a positive number of frames per
      // second, got 0".
      EXPECT_EQ(what, root + "/" + k.file + k.message);
      EXPECT_EQ(what.find('\n'), std::string::npos);
    }
  }
}

TEST_F(BadContent, MalformedJsonNamesTheFileAndWhereItBroke) {
  const std::string root = AssetsWith("settings/game_settings.json", "{\"showVirtualStick\": tru}");
  try {
    SdkAssets::Load(root);
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    // rfind with position 0 tests for a prefix. What follows "parse error" is the JSON library's
    // own wording and is deliberately left open.
    EXPECT_EQ(what.rfind(root + "/settings/game_settings.json: not valid JSON: parse error", 0), 0u) << what;
    // Matters more here than in the table above, because the unchecked tail comes from the library
    // and could span several lines.
    EXPECT_EQ(what.find('\n'), std::string::npos);
  }
}

TEST_F(SdkSetupTest, FieldsLeftOutKeepTheirDefaults) {
  const std::string path = dataDir() + "/build.json";
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // Load opens the file.
  std::ofstream(path) << "{}";
  const BuildSettings b = BuildSettings::Load(path);
  EXPECT_EQ(b.gameName, "Write Name Here");
  EXPECT_EQ(b.companyName, "Wopple Games");
  EXPECT_EQ(b.gameVersion, "0.1");
  EXPECT_EQ(b.targetFPS, 60);
  // Opening the same path again truncates it, so nothing of the build settings remains when it is
  // read as game settings.
  std::ofstream(path) << "{\"tutoOnStartScreen\": \"VirtualStickTuto\", \"showVirtualStick\": true}";
  const GameSettings g = GameSettings::Load(path);
  EXPECT_EQ(g.tutoOnStartScreen, eTutoOnScreen::VirtualStickTuto);
  EXPECT_TRUE(g.showVirtualStick);
  EXPECT_FALSE(g.forceFpsCamera);
}

TEST_F(SdkSetupTest, SoundTableResolvesRegisteredClipsInOrder) {
  const std::string path = dataDir() + "/sound.json";
  // Two entries may share a name: both are kept, in file order. A pitchMin of 0.9 is valid because
  // the omitted pitchMax defaults to 1.
  std::ofstream(path) << R"({"Li_SoundEffects": [
      {"s_SoundEffectName": "Button", "Audio_Clip": "click", "volume": 0.5, "hasVariablePitch": true, "pitchMin": 0.9},
      {"s_SoundEffectName": "Button", "Audio_Clip": "pop"}]})";
  const SoundSettings s = SoundSettings::Load(path);
  ASSERT_EQ(s.Li_SoundEffects.size(), 2u);
  // Compares pointers: the entry must share the registered clip, not hold a copy with the same
  // name.
  EXPECT_EQ(s.Li_SoundEffects[0].Audio_Clip, plat::AudioClips::Find("click"));
  EXPECT_EQ(s.Li_SoundEffects[0].volume, 0.5f);
  EXPECT_TRUE(s.Li_SoundEffects[0].hasVariablePitch);
  EXPECT_EQ(s.Li_SoundEffects[0].pitchMin, 0.9f);
  EXPECT_EQ(s.Li_SoundEffects[1].Audio_Clip->name, "pop");
  // Volume was left out of the second entry, so it takes the default of 1 and not the 0.5 of the
  // entry before it.
  EXPECT_EQ(s.Li_SoundEffects[1].volume, 1.f);
}

}  // namespace

namespace {

// A slot of static state, with a way to dirty it and to see whether it is clean.
struct StaticSlot {
  const char* name;
  std::function<void()> dirty;
  std::function<bool()> clean;
};

// Wraps one static instance pointer. The lambdas hold it by reference, so they see later changes,
// and the pointer variable must outlive the slot.
template <typename T>
StaticSlot InstanceSlot(const char* name, T*& slot) {
  // The value is just a non-null, correctly aligned marker; for an alignment of 8 it is address 8.
  // No object lives there, so it must be overwritten without being dereferenced.
  return {name, [&slot] { slot = reinterpret_cast<T*>(alignof(T)); }, [&slot] { return slot == nullptr; }};
}

// A fresh app must see no instance left over from an engine that was torn down
// without its components' OnDestroy (a test that threw half-way, say).
TEST(SdkStaticsReset, ForgetsEveryInstance) {
  // A new static instance pointer needs a row here, or a reset that forgets it goes unnoticed.
  const std::vector<StaticSlot> slots = {
      InstanceSlot("GameManager", GameManager::Instance),
      InstanceSlot("LevelManager", LevelManager::Instance),
      InstanceSlot("Controller", Controller::Instance),
      InstanceSlot("PoolManager", PoolManager::Instance),
      InstanceSlot("SoundManager", SoundManager::Instance),
      InstanceSlot("LanguageManager", LanguageManager::Instance),
      InstanceSlot("CameraManager.CurrentCameraController", CameraManager::CurrentCameraController),
  };
  // Every slot is dirtied before the single Reset, so one call has to clear them all.
  for (const auto& s : slots) s.dirty();
  SdkStatics::Reset();
  // EXPECT carries on after a failure, so each forgotten instance is reported by name.
  for (const auto& s : slots) EXPECT_TRUE(s.clean()) << s.name;
}

}  // namespace
