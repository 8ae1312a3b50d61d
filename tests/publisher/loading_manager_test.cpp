/*
 * Loads levels through the loading manager and checks the order of its steps by a shared log. The
 * slow screen, the hook, the scene builder and the initialiser each append a line when they run,
 * so one comparison of the log covers the whole sequence. Other tests cover a custom screen, a
 * second start during a load, and a level whose scene is not registered.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/publisher/loading_manager.h"
#include "platform/publisher/loading_screen.h"
#include "tests/support/engine_fixture.h"

namespace {

// Points at the running fixture's log, because the screen, the initialiser and the hook have no
// link to the fixture. Valid only between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

// A screen whose animations take a few frames each, so the order is visible.
struct SlowScreen : plat::LoadingScreen {
 protected:
  plat::Routine FadeIn() override {
    g_log->push_back("fade in");
    co_await plat::WaitForSeconds(0.1f);
  }
  plat::Routine FadeOut() override {
    g_log->push_back("fade out");
    co_await plat::WaitForSeconds(0.1f);
  }
};

// Part of the level scene: sees the level it was loaded for.
struct Initializer : plat::Component, plat::SceneInitializer {
  plat::Routine InitializeBeforeLoadingEnds(plat::LoadingProgressPtr p, plat::LoadingSettings,
                                            plat::LevelDescriptionPtr level) override {
    // Records the state seen from inside the load: progress is not yet done, while the manager
    // already reports the new level as current.
    g_log->push_back("init " + level->name + (p->done ? " done" : " running") +
                     (plat::LoadingManager::Instance()->CurrentLevel() == level ? " current" : ""));
    co_await plat::NextFrame();
  }
  plat::Node& GetSceneObject() override { return node(); }
};

plat::Routine Hook() {
  g_log->push_back("hook");
  co_await plat::NextFrame();
}

class LoadingManager : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log = &log;
    plat::Node& root = scene().CreateNode("framework");
    manager = &root.AddComponent<plat::LoadingManager>();
    plat::Node& s = scene().CreateNode("screen", &root);
    // The screen starts hidden, so being shown later is the manager's doing.
    s.SetActive(false);
    screen = &s.AddComponent<SlowScreen>();
    manager->defaultLoadingScreen = screen;
    // The builder runs during a load, not here; its log line marks when the scene is made.
    manager->RegisterLevelScene("level", [this](plat::Scene& sc) {
      log.push_back("build");
      sc.CreateNode("level root").AddComponent<Initializer>();
    });
    // Stands for the previous scene's content, which a load must remove.
    scene().CreateNode("old scene object");
    level = std::make_shared<plat::LevelDescription>("L1", "level");
  }
  void TearDown() override {
    g_log = nullptr;
    EngineTest::TearDown();
  }

  std::vector<std::string> log;
  plat::LoadingManager* manager = nullptr;
  SlowScreen* screen = nullptr;
  plat::LevelDescriptionPtr level;
};

TEST_F(LoadingManager, LoadRunsScreenHookSceneInitialisersThenTakesTheScreenAway) {
  plat::LoadingSettings settings;
  settings.onLoadingStarted = [] { return Hook(); };
  auto progress = manager->StartLoading(level, settings);
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(manager->IsLoading());
  EXPECT_TRUE(screen->IsShown());
  // Two fades of 0.1 s and a few single-frame waits fit well within one second.
  Run(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"fade in", "hook", "build", "init L1 running current", "fade out"}));
  EXPECT_TRUE(progress->done);
  EXPECT_FLOAT_EQ(progress->progress, 1.f);
  EXPECT_FALSE(manager->IsLoading());
  EXPECT_FALSE(screen->node().activeSelf());
  EXPECT_EQ(manager->CurrentLevel(), level);
  EXPECT_EQ(scene().FindNode("old scene object"), nullptr);
  EXPECT_NE(scene().FindNode("framework"), nullptr);  // the manager's object is kept
}

TEST_F(LoadingManager, CustomScreenReplacesTheDefault) {
  plat::Node& other = scene().CreateNode("splash", &manager->node());
  auto& splash = other.AddComponent<plat::LoadingScreen>();
  // The second, empty field leaves the load without a start hook.
  manager->StartLoading(level, {&splash, {}});
  EXPECT_TRUE(splash.IsShown());
  EXPECT_FALSE(screen->IsShown());
  Run(0.5);
  EXPECT_FALSE(splash.IsShown());
}

TEST_F(LoadingManager, SecondStartWhileLoadingIsIgnored) {
  auto first = manager->StartLoading(level);
  auto other = std::make_shared<plat::LevelDescription>("L2", "level");
  // The caller gets the progress of the load already running, not null, and L2 is dropped rather
  // than queued.
  EXPECT_EQ(manager->StartLoading(other), first);
  Run(1.0);
  EXPECT_EQ(manager->CurrentLevel(), level);
  EXPECT_EQ(std::count(log.begin(), log.end(), "build"), 1);
  // A null level starts nothing and gives no progress object.
  EXPECT_EQ(manager->StartLoading(nullptr), nullptr);
}

TEST_F(LoadingManager, LevelWithAnUnregisteredSceneIsAContentFault) {
  auto bad = std::make_shared<plat::LevelDescription>("Broken", "nowhere");
  try {
    // The fault is thrown by the call itself, before any frame runs, and must not leave the
    // manager marked as loading.
    manager->StartLoading(bad);
    FAIL() << "no fault raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "level 'Broken': sceneName: no level scene 'nowhere' is registered");
  }
  EXPECT_FALSE(manager->IsLoading());
}

}  // namespace
