/*
 * Builds the demo scene in code and plays it through simulated touches, checking that finger, HUD,
 * player and progress bar agree. Boot has to come first, since it creates the nodes and fills the
 * pointers that the other helpers read; Play then clicks the start button, after which the player
 * acts on input. One test walks in third person with the floating stick, the other in first person
 * with two fingers on the twin sticks. Time passes only through Frames and Run, so each touch
 * needs a frame before its effect can be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "demo/common/demo_screens.h"
#include "demo/humanoid/humanoide_player.h"
#include "demo/humanoid/level_demo.h"
#include "platform/audio/synth.h"
#include "platform/gui/button.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_event_system.h"
#include "platform/gui/ui_image.h"
#include "platform/joystick/joystick.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/sdk_setup.h"
#include "sdk/services/game_settings.h"
#include "tests/sdk/sdk_test.h"
#include "ui/screen_hud_high.h"
#include "ui/ui_manager.h"

namespace {

using Quenvo::HumanoidePlayer;

// The humanoid behind the SDK's real screens, as the demo scene has it, on
// a 540 x 960 screen (a HUD unit is half a pixel).
class DemoScreensTest : public sdktest::SdkTest {
 protected:
  void Boot(bool firstPerson) {
    plat::RegisterSynthClips();
    Quenvo::SdkAssets assets = Quenvo::SdkAssets::Load(engine().app().assetsPath);
    // A copy of the loaded settings is changed and put in their place, so the loaded object keeps
    // its own values.
    auto settings = std::make_shared<Quenvo::GameSettings>(*assets.gameSettings);
    settings->showVirtualStick = true;
    settings->forceFpsCamera = firstPerson;
    assets.gameSettings = settings;
    assets.poolSettings = std::make_shared<Quenvo::PoolManagerSettings>();
    Quenvo::SdkSetup::Create(scene(), assets);
    Quenvo::DemoScreens::Build(scene(), assets);
    plat::Node& floor = scene().CreateNode("Floor");
    // The box is one unit high and centred at -0.5, which puts its top at y = 0, where the player
    // starts.
    floor.SetPosition({0.f, -0.5f, 0.f});
    floor.AddComponent<plat::BoxCollider>().size = {200.f, 1.f, 200.f};
    arrival_ = &scene().CreateNode("Arrival");
    arrival_->SetPosition({0.f, 0.f, 20.f});

    plat::Node& n = scene().CreateNode("Player");
    // The player stays inactive until its controller and hands are set, so that activation finds
    // them in place. The progress node below is handled the same way for its two transforms.
    n.SetActive(false);
    n.AddComponent<plat::CharacterController>().center = {0.f, 1.f, 0.f};
    player_ = &n.AddComponent<HumanoidePlayer>();
    hands_ = &scene().CreateNode("FpsHands", &n);
    player_->fpsHands = hands_;
    n.SetActive(true);
    plat::Node& progress = scene().CreateNode("LevelDemo");
    progress.SetActive(false);
    auto& level = progress.AddComponent<Quenvo::LevelDemo>();
    level.arrivalTransform = arrival_;
    level.playerTransform = &n;
    progress.SetActive(true);
    level_ = &level;
    Frames(1);
    hud_ = Quenvo::UIManager::Instance->hudHighScreen;
    // A failed assertion in a helper leaves only the helper, not the test that called it.
    ASSERT_NE(hud_, nullptr);
  }
  void Play() {
    Run(1.6);  // the play button has popped in
    plat::Button* play = plat::UIEventSystem::FindButton(scene(), "ButtonStart");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(plat::UIEventSystem::Get().Click(play->node()));
    Frames(1);
  }
  // Given in HUD units, twice the pixel values that the touches use.
  glm::vec2 StickRing() const { return hud_->virtualStick.virtualStickTransform->anchoredPosition(); }
  // A point of a twin stick, in half-sizes of the stick from its centre.
  static glm::vec2 On(const plat::Joystick& stick, glm::vec2 halfSizes) {
    // Half-sizes make the point independent of the layout: (0, 0.9) lies nine tenths of the way
    // from the centre to the top edge.
    const plat::UIRect r = stick.rectTransform().pixelRect();
    return r.center() + halfSizes * r.size() * 0.5f;
  }
  float Yaw() const {
    // Zero when facing +z and 90 when facing +x, so a turn to the right raises it.
    const glm::vec3 f = player_->node().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  // Plain pointers into the scene, which owns the nodes and components; they are null until Boot
  // has run.
  HumanoidePlayer* player_ = nullptr;
  plat::Node* hands_ = nullptr;
  plat::Node* arrival_ = nullptr;
  Quenvo::LevelDemo* level_ = nullptr;
  Quenvo::ScreenHUDHigh* hud_ = nullptr;
};

TEST_F(DemoScreensTest, PlayStartsTheWalkAndTheHudsStickAndBarFollow) {
  Boot(false);
  EXPECT_FALSE(hands_->activeSelf());
  EXPECT_FALSE(player_->DoAction);
  Play();
  EXPECT_TRUE(player_->DoAction);
  EXPECT_TRUE(hud_->progressionBar.progressBar->activeInHierarchy()) << "the demo shows the bar while playing";

  touches().Down(0, {270.f, 288.f});  // (0.5, 0.3) of the screen
  Frames(1);
  // Pixel (270, 288) is HUD point (540, 576), both values doubled.
  EXPECT_NEAR(glm::distance(StickRing(), glm::vec2(540.f, 576.f)), 0.f, 0.01f) << "the ring comes under the finger";
  // The finger slides 42 pixels straight up from where it landed, which is a push forward along
  // +z.
  touches().Move(0, {270.f, 330.f});
  Run(2.0);
  EXPECT_GT(player_->node().position().z, 6.f);
  // The way to the arrival is 20 units, so a walk of more than 6 is about 0.3 of it, clear of the
  // 0.2 asked for.
  EXPECT_GT(level_->progression, 0.2f);
  EXPECT_FLOAT_EQ(hud_->progressionBar.progressBarImage->fillAmount, level_->progression);
  touches().Up(0, {270.f, 330.f});
  Frames(1);
  EXPECT_NEAR(glm::distance(StickRing(), glm::vec2(540.f, 528.f)), 0.f, 0.01f) << "let go, it rests low in the middle";
}

TEST_F(DemoScreensTest, FirstPersonWalksByTheLeftStickAndTurnsByTheRight) {
  Boot(true);
  Play();
  EXPECT_TRUE(hands_->activeSelf());
  const plat::Joystick& left = *hud_->fpsTwinSticks.joystickL;
  const plat::Joystick& right = *hud_->fpsTwinSticks.joystickR;
  ASSERT_TRUE(left.node().activeInHierarchy());

  // The finger lands near the centre and gets a frame there before it moves, so the stick has
  // taken the touch before it is pushed to 0.9.
  touches().Down(0, On(left, {0.f, 0.2f}));
  Frames(1);
  touches().Move(0, On(left, {0.f, 0.9f}));
  Run(1.0);
  EXPECT_NEAR(left.Vertical(), 0.9f, 1e-3f);
  EXPECT_NEAR(player_->node().position().z, 0.9f * player_->maxSpeed, 0.2f) << "full speed times the stick";
  EXPECT_NEAR(player_->node().position().x, 0.f, 0.05f);

  // The turn is measured from the heading at this moment, whatever the walk has left it at.
  const float yaw = Yaw();
  // The second finger has its own id, and the first keeps holding the left stick, so both sticks
  // are worked at once.
  touches().Down(1, On(right, {0.1f, 0.f}));
  Frames(1);
  touches().Move(1, On(right, {1.f, 0.f}));
  Frames(1);
  ASSERT_NEAR(right.Horizontal(), 1.f, 1e-3f);
  Run(0.5);
  // Half a second at 120 degrees a second is 60; the 3 degrees of tolerance leave room for the
  // frame already run with the stick fully over.
  EXPECT_NEAR(Yaw() - yaw, 60.f, 3.f) << "120 degrees a second at full deflection";
  touches().Up(1, On(right, {1.f, 0.f}));
  touches().Up(0, On(left, {0.f, 0.9f}));
  Frames(2);
}

}  // namespace
