#pragma once
// What the game benchmarks share: a save folder of their own, a full board of
// 18 units written as the player's save, the shipped levels by number, and
// the game scene built on a fresh engine (headless or offscreen with the
// interface pass), so each benchmark measures the game as it is played.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_driver.h"
#include "gameplay/board/units_manager.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/gui/gui_renderer.h"
#include "platform/render/cpu_clock.h"
#include "platform/render/renderer.h"
#include "sdk/levels/level_manager.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"

namespace bench {

// The thread's CPU seconds: what the game's own statistics count.
using plat::ThreadCpuSeconds;

// The value below which `share` of the samples fall (0.5: the median).
inline double Quantile(std::vector<double> v, double share) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}
inline double Worst(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// A save folder removed afterwards.
struct TempFolder {
  std::string path;
  TempFolder() {
    static int counter = 0;
    path = (std::filesystem::temp_directory_path() /
            ("burrowers-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
               .string();
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

// Every level file shipped in assets/levels, by name, sorted: level N is entry N - 1.
inline std::vector<std::string> ShippedLevels() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BURROWERS_ASSETS_DIR) / "levels"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Past the tutorial on `level` of the road, 18 units of mixed types, of mixed
// tiers or all of tier `tier`.
inline Quenvo::SaveContainer FullBoard(int level, int tier = -1) {
  Quenvo::SaveContainer s;
  s.progression.tutorialStep = 4;
  s.progression.level = level;
  const EnumUnitType types[] = {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight};
  int i = 0;
  for (int x = UnitsManager::minX; x <= UnitsManager::maxX; ++x)
    for (int z = UnitsManager::minZ; z <= UnitsManager::maxZ; ++z, ++i)
      s.progression.unitList.emplace_back(x, z, static_cast<float>(tier < 0 ? i % 4 : tier),
                                          static_cast<float>(types[i % 3]));
  return s;
}

// The game scene on a fresh engine. Offscreen, it draws with the interface pass
// at 540 x 960, as the game's own offscreen mode does.
struct GameSession {
  TempFolder folder;
  std::unique_ptr<plat::Engine> engine;
  plat::Renderer* renderer = nullptr;
  std::unique_ptr<plat::GuiRenderer> gui;
  std::unique_ptr<GameDriver> game;
  std::string error;

  // `beforeGame` runs on the new engine before the game scene is built (to add
  // scene systems that step before the game's own).
  GameSession(const Quenvo::SaveContainer& save, bool offscreen, const std::function<void(plat::Engine&)>& beforeGame = {}) {
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    save.Save(plat::JoinPath(folder.path, Quenvo::SaveManager::filename));
    plat::EngineConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    config.seed = 1;
    config.screenWidth = 540;
    config.screenHeight = 960;
    config.app.persistentDataPath = folder.path;
    config.app.assetsPath = BURROWERS_ASSETS_DIR;
    engine = std::make_unique<plat::Engine>(config);
    if (offscreen) {
      plat::RenderConfig rc;
      rc.width = 540;
      rc.height = 960;
      rc.offscreen = true;
      rc.vsync = false;
      renderer = &engine->AddModule<plat::Renderer>(*engine, rc);
      if (!renderer->ok()) {
        error = renderer->error();
        return;
      }
      gui = std::make_unique<plat::GuiRenderer>(*engine);
      renderer->AddOverlay(gui.get());
    }
    if (beforeGame) beforeGame(*engine);
    game = std::make_unique<GameDriver>(*engine);
  }
  ~GameSession() {
    game.reset();
    if (renderer && gui) renderer->RemoveOverlay(gui.get());
    gui.reset();
    engine.reset();
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The road reduced to one level, built at once in place of the saved one.
  void PlayOnly(const std::string& levelName) {
    auto settings = std::make_shared<Quenvo::LevelSettings>(*game->handles().levelManager->levelSettings);
    settings->simpleLevels = {Quenvo::SubLevel{plat::TemplateRef{levelName}}};
    settings->worldLevels = {Quenvo::WorldLevel{{Quenvo::SubLevel{plat::TemplateRef{levelName}}}}};
    game->handles().levelManager->levelSettings = settings;
    game->handles().levelManager->CreateCurrentLevel(false);
    game->Frames(1);
  }
};

}  // namespace bench
