/*
 * Covers what runs around the first level: the loader's set-up, the splash that starts the first
 * load, the canvas that bridges the scene change, and the helpers for level changes and particle
 * effects. Nodes created directly in the scene go away with it on a load unless their component
 * keeps them, while nodes under the framework stay. Most tests create a component, set its fields
 * and then step frames, since the work begins on the first frame and not on creation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/clock.h"
#include "platform/publisher/loading_screen.h"
#include "platform/services/analytics.h"
#include "shell/level_helper.h"
#include "shell/loader.h"
#include "shell/loader_canvas.h"
#include "shell/particle_spawner.h"
#include "shell/splash_screen_controller.h"
#include "tests/shell/shell_fixture.h"

namespace {

class StartUp : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    analytics = std::make_shared<plat::MemoryAnalytics>();
    // Replaces the analytics backend with one that keeps events in memory, so the tests can count
    // them.
    plat::Analytics::SetBackend(analytics);
  }
  // Counts the initialize events alone, so other recorded events do not affect the result.
  std::size_t Initializations() const {
    return static_cast<std::size_t>(std::count_if(analytics->events().begin(), analytics->events().end(), [](auto& e) {
      return e.kind == plat::AnalyticsEvent::Kind::Initialize;
    }));
  }
  std::shared_ptr<plat::MemoryAnalytics> analytics;
};

TEST_F(StartUp, LoaderStartsAnalyticsOnceAndSetsTheFrameRateFromTheBuildSettings) {
  auto& loader = scene().CreateNode("Loader").AddComponent<Loader>();
  // Set before the first frame, because that frame runs the set-up that reads it.
  loader.buildSettings.targetFPS = 30;
  Frames(1);
  EXPECT_TRUE(loader.isGameLoaded);
  EXPECT_EQ(Initializations(), 1u);
  EXPECT_EQ(plat::Time::targetFrameRate(), 30);
  // A value different from the 30 in the build settings: if the second run applied the settings
  // again, the rate would drop back from 65 to 30.
  plat::Time::setTargetFrameRate(65);
  loader.RunSetUp();  // a second run of the same loader
  EXPECT_EQ(Initializations(), 1u);
  EXPECT_EQ(plat::Time::targetFrameRate(), 65);
  Load(0);  // the loader survives scene loads
  EXPECT_NE(scene().FindNode("Loader"), nullptr);
}

TEST_F(StartUp, SplashLoadsTheFirstLevelBehindItsLoadingScreen) {
  // Placed under the framework so that it outlives the splash scene, which is replaced while this
  // screen is still showing.
  plat::Node& screenNode = scene().CreateNode("splash screen", framework);
  screenNode.SetActive(false);
  auto& screen = screenNode.AddComponent<plat::LoadingScreen>();
  auto& splash = scene().CreateNode("Splash").AddComponent<SplashScreenController>();
  splash.m_levelCollection = &levels();
  splash.m_splashLoadingScreen = &screen;
  // The splash starts its load during this frame, so the collection and the screen have to be
  // assigned before it.
  Frames(1);
  EXPECT_TRUE(loading->IsLoading());
  EXPECT_TRUE(screen.IsShown());
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_EQ(loading->CurrentLevel(), levels().At(0));
  EXPECT_FALSE(screen.IsShown());
  EXPECT_EQ(scene().FindNode("Splash"), nullptr);  // the splash scene has gone
  EXPECT_EQ(Current(), S("Menu"));
}

TEST_F(StartUp, SplashWithAnEmptyCollectionLoadsNothing) {
  plat::LevelCollection empty;
  auto& splash = scene().CreateNode("Splash").AddComponent<SplashScreenController>();
  splash.m_levelCollection = &empty;
  Run(0.5);
  EXPECT_FALSE(loading->IsLoading());
  EXPECT_EQ(loading->CurrentLevel(), nullptr);
  EXPECT_EQ(levelBuilds, 0);
  // Idle is the machine's initial state. With no load there is no finished load to move it on to
  // the menu.
  EXPECT_EQ(Current(), S("Idle"));
}

TEST_F(StartUp, LoaderCanvasCoversTheFirstSceneChangeThenGoes) {
  scene().CreateNode("LoaderCanvas").AddComponent<LoaderCanvas>();
  Frames(1);
  Load(0);  // a load within its 0.1 s
  // The canvas is still there although the scene it was created in has been replaced. It goes once
  // its 0.1 s has run out.
  ASSERT_NE(scene().FindNode("LoaderCanvas"), nullptr);
  Run(0.1);
  EXPECT_EQ(scene().FindNode("LoaderCanvas"), nullptr);
}

TEST_F(StartUp, LevelHelperLoadsNextWithWrapAroundAndReloads) {
  // Sits under the framework so that the reference stays valid through the loads below.
  auto& helper = scene().CreateNode("helper", framework).AddComponent<LevelHelper>();
  helper.ReloadLevel();  // no current level: nothing
  EXPECT_FALSE(loading->IsLoading());
  helper.LoadNextLevel(levels());
  EXPECT_FALSE(loading->IsLoading());
  // Starts from index 2, the last of the three levels, so the next one wraps round to index 0.
  helper.LoadLevel(levels().At(2));
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  helper.LoadNextLevel(levels());
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_EQ(loading->CurrentLevel(), levels().At(0));
  // Reloading leaves the current level the same, so the build count is what shows that a load took
  // place.
  const int builds = levelBuilds;
  helper.ReloadLevel();
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_EQ(levelBuilds, builds + 1);
  plat::LevelCollection other;  // the current level is not in it: nothing is loaded
  // Uses the registered scene name, so the level could be loaded. Nothing loads because the
  // current level has no position in this collection to count on from.
  other.Add(std::make_shared<plat::LevelDescription>("Elsewhere", "ShellLevel"));
  helper.LoadNextLevel(other);
  EXPECT_FALSE(loading->IsLoading());
}

TEST_F(StartUp, ParticleSpawnerSpawnsPooledEffectsUnderItself) {
  engine().templates().Register("Confetti", [](plat::Scene& s, plat::Node* parent) -> plat::Node& {
    return s.CreateNode("Confetti", parent);
  });
  plat::Node& host = scene().CreateNode("spawner");
  host.SetPosition({1.f, 2.f, 0.f});
  auto& spawner = host.AddComponent<ParticleSpawner>();
  // The spawner finds its effect by this name, which has to match the one registered above.
  spawner.particleTemplate.object.name = "Confetti";
  spawner.Spawn();
  // The argument is a world position and not an offset from the host: an offset would give (6, 2,
  // 0) instead of (5, 0, 0). The call without an argument uses the host's own position.
  spawner.Spawn({5.f, 0.f, 0.f});
  ASSERT_EQ(host.childCount(), 2u);
  EXPECT_EQ(host.GetChild(0)->position(), glm::vec3(1.f, 2.f, 0.f));
  EXPECT_EQ(host.GetChild(1)->position(), glm::vec3(5.f, 0.f, 0.f));
  // glm::quat takes w first, so this is the identity rotation.
  EXPECT_EQ(host.GetChild(1)->rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace
