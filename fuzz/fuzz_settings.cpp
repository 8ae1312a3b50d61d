// The settings assets' readers on any bytes: the first byte picks the reader
// (level, game, sound, pool or build settings), the rest is the file. A file
// one accepts holds only values the game can run on (level settings that
// always name a level to build, whatever the saved level number); every
// refusal is one short line starting with the file's name. Anything else
// (another exception, a crash, a walk that never ends) is a finding.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "sdk/levels/level_settings.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/build_settings.h"
#include "sdk/services/game_settings.h"
#include "sdk/services/sound_settings.h"

using fuzzcheck::Require;

namespace {

const std::string& FilePath() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/burrowers_fuzz_settings_" + std::to_string(::getpid()) + ".json";
  }();
  return path;
}

// Whatever the saved level, the settings name a level to build.
void CheckLevels(Quenvo::LevelSettings& s) {
  Quenvo::SaveManager::saveContainer = std::make_unique<Quenvo::SaveContainer>();
  for (std::int32_t level : {1, 2, 9, 1000, 1000000}) {
    Quenvo::SaveManager::saveContainer->progression.level = level;
    Quenvo::LevelSettings copy = s;
    Require(copy.CheckHasLevels(), "accepted settings can build a level", std::to_string(level));
    Require(!copy.GetLevel().name.empty(), "accepted settings name the level", std::to_string(level));
    const bool step = copy.levelProgressionType == Quenvo::LevelProgressionType::Step;
    if (step) {
      const std::int32_t world = copy.GetCurrentWorldIndex();
      Require(world >= 0 && world < static_cast<std::int32_t>(copy.worldLevels.size()), "world index in range");
      const std::int32_t at = copy.GetCurrentStepLevelWorldIndex();
      Require(at >= 0 && at < static_cast<std::int32_t>(copy.worldLevels[static_cast<std::size_t>(world)].subLevels.size()),
              "step index in range");
      Require(copy.GetCurrentWorldNumber() >= 1, "world number from 1");
    }
  }
  Quenvo::SaveManager::saveContainer.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The sound table names clips an engine holds, as at start-up.
  static const bool ready = [] {
    static plat::Engine engine{plat::EngineConfig{}};
    plat::RegisterSynthClips();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const int reader = data[0] % 5;
  {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  try {
    switch (reader) {
      case 0: {
        Quenvo::LevelSettings s = Quenvo::LevelSettings::Load(FilePath());
        CheckLevels(s);
        break;
      }
      case 1:
        Quenvo::GameSettings::Load(FilePath());
        break;
      case 2: {
        const Quenvo::SoundSettings s = Quenvo::SoundSettings::Load(FilePath());
        for (const auto& e : s.Li_SoundEffects)
          Require(e.volume >= 0.f && e.volume <= 1.f && e.pitchMin >= 0.1f && e.pitchMax <= 4.f, "sound values in range");
        break;
      }
      case 3: {
        const Quenvo::PoolManagerSettings s = Quenvo::PoolManagerSettings::Load(FilePath());
        for (const auto& p : s.pools) Require(p.startPoolQuantity >= 0 && p.startPoolQuantity <= 1000, "pool size in range");
        break;
      }
      default: {
        const Quenvo::BuildSettings s = Quenvo::BuildSettings::Load(FilePath());
        Require(s.targetFPS >= 1 && s.targetFPS <= 240, "frame rate in range");
        break;
      }
    }
  } catch (const std::runtime_error& e) {
    fuzzcheck::OneLineNaming(e.what(), FilePath() + ": ");
  }
  return 0;
}
