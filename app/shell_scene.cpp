#include "app/shell_scene.h"

#include <memory>

#include "app/shell_scene_ui.h"
#include "app/shell_scene_views.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/audio/audio.h"
#include "platform/publisher/pooled_spawner.h"
#include "platform/services/analytics.h"
#include "platform/publisher/back_button_handler.h"
#include "platform/publisher/loading_manager.h"
#include "platform/publisher/state_machine_runner.h"
#include "platform/publisher/window_system.h"
#include "sdk/services/build_settings.h"
#include "shell/game_controller.h"
#include "shell/game_window_directory.h"
#include "shell/loader.h"
#include "shell/particle_spawner.h"
#include "shell/pause_game_helper.h"
#include "shell/shell_content.h"
#include "shell/splash_screen_controller.h"

namespace {

constexpr const char* kLevelScene = "ShellLevel";

// Keeps the shell's data alive exactly as long as the framework that runs it.
struct ShellContentHolder : plat::Component {
  std::unique_ptr<ShellContent> content;
};

void BuildLevel(plat::Scene& s, const ShellContent& content) {
  auto* loading = plat::LoadingManager::Instance();
  int index = 0;
  if (loading && loading->CurrentLevel()) content.splashLevels->TryGetLevelIndex(loading->CurrentLevel().get(), index);
  shellviews::BuildLevelView(s, index);
  auto& controller = s.CreateNode("GameController").AddComponent<GameController>();
  controller.m_stateMachineDescription = &content.publisher.stateMachine();
  controller.m_idleState = content.idleState;
  controller.m_menuState = content.menuState;
  controller.m_shopState = content.shopState;
}

}  // namespace

void BuildShellScene(plat::Scene& scene, const SceneOptions&) {
  PauseGameHelper::ForceUnpauseGame();  // every run of the app starts unpaused
  plat::Engine& engine = scene.engine();
  const std::string& assets = engine.app().assetsPath;
  auto content = std::make_unique<ShellContent>();
  content->levelScenes = {kLevelScene};
  content->Load(plat::JoinPath(assets, ShellContent::kAssetPath));
  const Quenvo::BuildSettings build =
      Quenvo::BuildSettings::Load(plat::JoinPath(assets, Quenvo::BuildSettings::kAssetPath));
  shellviews::RegisterConfettiTemplate(engine);
  // Services made on first use are made now: the first use may come from a
  // button press, while the engine is walking its list of services.
  plat::Audio::Backend();
  plat::Analytics::Backend();
  plat::PooledSpawner::Of(scene);

  // The framework: kept across level loads. The runner goes last, so that when
  // the app closes it leaves its state after the windows and layers are gone.
  plat::Node& framework = scene.CreateNode("PublisherFramework");
  ShellContent& c = *(framework.AddComponent<ShellContentHolder>().content = std::move(content));
  auto& loading = framework.AddComponent<plat::LoadingManager>();
  auto& windows = framework.AddComponent<plat::WindowSystem>();
  framework.AddComponent<plat::BackButtonHandler>();

  plat::Node& interfaceCanvas = shellui::CanvasRoot(scene, "Interface", &framework, 10);
  shellviews::BuildInterface(scene, interfaceCanvas, c);

  plat::Node& windowCanvas = shellui::CanvasRoot(scene, "Windows", &framework, 20);
  auto& win = shellviews::BuildEndGameWindow(scene, windowCanvas, true);
  windows.RegisterWindow(GameWindowDirectory::WIN_WINDOW_ID, &win);
  windows.RegisterWindow(GameWindowDirectory::LOSE_WINDOW_ID, &shellviews::BuildEndGameWindow(scene, windowCanvas, false));
  windows.RegisterWindow(GameWindowDirectory::OPTIONS_WINDOW_ID, &shellviews::BuildOptionsWindow(scene, windowCanvas));
  windows.RegisterWindow(GameWindowDirectory::SHOP_WINDOW_ID,
                         &shellviews::BuildShopWindow(scene, windowCanvas, c.shopItems));

  plat::Node& screens = shellui::CanvasRoot(scene, "LoadingScreens", &framework, 50);
  loading.defaultLoadingScreen = &shellviews::BuildLoadingScreen(
      scene, screens, "DefaultLoadingScreen", {shellui::Palette::kDeepEarth, "DIGGING...", "a new tunnel", 0.5f});
  auto& splashScreen = shellviews::BuildLoadingScreen(scene, screens, "SplashLoadingScreen",
                                                      {shellui::Palette::kEarth, build.gameName, "loading", 0.6f});
  loading.RegisterLevelScene(kLevelScene, [&c](plat::Scene& s) { BuildLevel(s, c); });

  auto& runner = framework.AddComponent<plat::StateMachineRunner>();
  runner.description = &c.publisher.stateMachine();
  // Scene data binding: the win window's confetti goes off as the win state is entered.
  auto* confetti = win.node().FindDeep("ConfettiSpawner")->GetComponent<ParticleSpawner>();
  plat::State* winState = c.publisher.stateMachine().FindState("Win");
  runner.OnStateChanged.Subscribe(confetti, [confetti, winState](plat::State*, plat::State* now) {
    if (now == winState) confetti->Spawn();
  });

  // The first scene: the loader, the canvas over the first frames, the splash.
  auto& loader = scene.CreateNode("Loader").AddComponent<Loader>();
  loader.buildSettings.targetFPS = build.targetFPS;
  shellviews::BuildLoaderCanvas(scene);
  shellviews::BuildSplashView(scene, build.companyName, build.gameName);
  auto& splash = scene.CreateNode("Splash").AddComponent<SplashScreenController>();
  splash.m_levelCollection = c.splashLevels;
  splash.m_splashLoadingScreen = &splashScreen;
}
