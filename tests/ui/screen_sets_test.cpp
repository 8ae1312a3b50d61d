// Which screens are up at each moment of the cycle between two games, and the
// manager's show-by-name rules.
#include <gtest/gtest.h>

#include "platform/services/analytics.h"
#include "sdk/events/controller.h"
#include "ui/screen_end.h"
#include "ui/screen_fade.h"
#include "ui/screen_hud_high.h"
#include "ui/screen_hud_low.h"
#include "ui/screen_settings.h"
#include "ui/start_screen.h"
#include "ui/ui_manager.h"
#include "tests/ui/screens_fixture.h"

namespace {

using Quenvo::UIManager;

struct Set {
  bool start, hudLow, hudHigh, end;
};

class ScreenSetsTest : public uitest::ScreensTest {
 protected:
  Set Now() const {
    return {Shown(screens.start), Shown(screens.hudLow), Shown(screens.hudHigh), Shown(screens.end)};
  }
  void ExpectSet(const Set& want, const char* moment) {
    const Set got = Now();
    EXPECT_EQ(got.start, want.start) << moment << ": StartScreen";
    EXPECT_EQ(got.hudLow, want.hudLow) << moment << ": HUDLow";
    EXPECT_EQ(got.hudHigh, want.hudHigh) << moment << ": HUDHigh";
    EXPECT_EQ(got.end, want.end) << moment << ": EndScreen";
  }
  int Count(plat::AnalyticsStatus status) {
    int n = 0;
    for (const auto& e : analytics().events())
      if (e.kind == plat::AnalyticsEvent::Kind::Progression && e.status == status) ++n;
    return n;
  }
};

TEST_F(ScreenSetsTest, TheCycleShowsTheSetOfEachMoment) {
  Boot();
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    ExpectSet({true, true, true, false}, "scene start");
    EXPECT_FALSE(Shown(screens.fade));
    StartGame();
    ExpectSet({false, false, true, false}, "game start");
    Frames(5);
    EndGame(win);
    ExpectSet({false, true, false, true}, "game end");
    Run(0.4);  // the collect button pops in
    ASSERT_TRUE(Press(screens.collectButton));
    // Behind the black curtain the start set is back, before the curtain lifts.
    bool sawCoveredStartSet = false;
    for (int i = 0; i < 400 && !sawCoveredStartSet; ++i) {
      Frames(1);
      sawCoveredStartSet = Shown(screens.fade) && Shown(screens.start);
    }
    EXPECT_TRUE(sawCoveredStartSet);
    ExpectSet({true, true, true, false}, "behind the curtain");
    Run(1.0);
    EXPECT_FALSE(Shown(screens.fade));
  }
  ExpectSet({true, true, true, false}, "after the flow");
}

TEST_F(ScreenSetsTest, ALossReportsFailAfterTheEndScreenIsUpAndAWinReportsNothingHere) {
  Boot();
  bool endScreenUpAtFail = false;
  // The level manager's own Complete report is not this manager's; count Start and Fail only.
  StartGame();
  EXPECT_EQ(Count(plat::AnalyticsStatus::Start), 1);
  EndGame(true);
  EXPECT_EQ(Count(plat::AnalyticsStatus::Fail), 0);
  EXPECT_EQ(Count(plat::AnalyticsStatus::Start), 1);

  Quenvo::GameManager::OnGameEnd.Subscribe(this, [this, &endScreenUpAtFail](bool) {
    // Runs after the manager: by then the Fail event must be out and the end screen up.
    endScreenUpAtFail = Shown(screens.end) && Count(plat::AnalyticsStatus::Fail) == 1;
  });
  EndGame(false);
  Quenvo::GameManager::OnGameEnd.Unsubscribe(this);
  EXPECT_TRUE(endScreenUpAtFail);
}

TEST_F(ScreenSetsTest, ShowByNameTakesTheFirstOfANameAndIgnoresUnknownNames) {
  Boot();
  // A second screen called "HUDLow" after the real one: only the first answers.
  plat::Node& twinNode = scene().CreateNode("Twin");
  scene().CreateNode("Parent", &twinNode);
  auto& twin = twinNode.AddComponent<Quenvo::ScreenUI>();
  twin.screenName = "HUDLow";
  screens.manager->screens.push_back(&twin);
  twin.ShowScreen(true);

  UIManager::StaticShowScreen(false, "HUDLow");
  EXPECT_FALSE(Shown(screens.hudLow));
  EXPECT_TRUE(Shown(&twin));
  UIManager::StaticShowScreen(true, "hudlow");  // names are case-sensitive
  UIManager::StaticShowScreen(true, "NoSuchScreen");
  EXPECT_FALSE(Shown(screens.hudLow));
  screens.manager->ShowScreen("HUDLow");
  EXPECT_TRUE(Shown(screens.hudLow));
  screens.manager->HideScreen("EndScreen");
  EXPECT_FALSE(Shown(screens.end));
}

TEST_F(ScreenSetsTest, TheSettingsScreenAndItsPopupOpenFromTheGearAndClose) {
  Boot();
  EXPECT_FALSE(Shown(screens.settings));
  EXPECT_FALSE(Shown(screens.notation));
  Run(1.6);  // the start screen's buttons pop in one after another, the gear last
  const auto boardInput = [] { return Quenvo::Controller::Instance->isInputEnabled; };
  ASSERT_TRUE(boardInput());
  ASSERT_TRUE(Press(screens.settingsButton));
  EXPECT_TRUE(Shown(screens.settings));
  EXPECT_FALSE(boardInput());  // taps on the popup do not reach the units under it
  Run(2.0);  // the panel's buttons have popped in
  ASSERT_TRUE(PressNamed("ButtonRate"));
  EXPECT_TRUE(Shown(screens.notation));
  ASSERT_TRUE(PressNamed("ButtonRateLater"));
  EXPECT_FALSE(Shown(screens.notation));
  EXPECT_FALSE(boardInput());
  ASSERT_TRUE(PressNamed("ButtonSettingsClose"));
  EXPECT_FALSE(Shown(screens.settings));
  EXPECT_TRUE(boardInput());
  EXPECT_FALSE(PressNamed("ButtonSettingsClose"));  // gone with the screen
}

}  // namespace
