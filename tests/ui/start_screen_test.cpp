// The start screen: its countdown on game time between the tap and the run,
// the hints it shows for each control scheme, and its title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "tests/ui/screens_fixture.h"
#include "ui/start_screen.h"
#include "ui/ui_manager.h"

namespace {

// Follows the start screen from the tap on the play button to the game's start event. The fixture
// listens to that event and notes how often it came, when, and whether the screen was still up.
// Timer and game settings are written before the first frame, then the tests wait for the button,
// press it and step game time. Labels and events change only on frames, so times are compared with
// a tolerance in multiples of this frame length.
constexpr float kFrame = 1.f / 60.f;

class StartScreenTest : public uitest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Quenvo::GameManager::OnGameStart.Subscribe(this, [this] {
      ++starts;
      startedAt = plat::Time::time();
      // Sampled inside the handler, since by the time the test's next line runs the screen has
      // already gone.
      startScreenUpAtStart = Shown(screens.start);
    });
  }
  void TearDown() override {
    // The event is static and the handler captures this fixture, so it must be taken off before
    // the fixture is destroyed.
    Quenvo::GameManager::OnGameStart.Unsubscribe(this);
    ScreensTest::TearDown();
  }
  void BootAndWaitForButtons() {
    Boot();
    Run(1.6);  // the play button has popped in
  }
  plat::Label* timer() const { return screens.start->startTimerText; }
  bool TimerShown() const { return timer()->node().activeSelf(); }

  int starts = 0;
  float startedAt = -1.f;
  bool startScreenUpAtStart = false;
};

TEST_F(StartScreenTest, WithoutATimerTheTapStartsTheGame) {
  BootAndWaitForButtons();
  ASSERT_TRUE(Press(screens.board.buttonStart));
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(Shown(screens.start));
}

TEST_F(StartScreenTest, ACountdownOfThreeShowsEachFigureForASecondThenGo) {
  screens.start->hasTimer = true;
  screens.start->startTimerDuration = 3;
  BootAndWaitForButtons();
  const float pressedAt = plat::Time::time();
  ASSERT_TRUE(Press(screens.board.buttonStart));
  EXPECT_TRUE(TimerShown());
  EXPECT_FALSE(screens.start->tapToPlayMessage->node().activeSelf());
  // The first figure is up as soon as the button is pressed, so it is entered by hand at time 0;
  // the loop records only later changes.
  std::vector<std::string> seen{Text(timer())};
  std::vector<float> changedAt{0.f};
  bool tappedAgain = false;
  // The start is expected after 4 s; the limit of 6 s ends the loop if it never comes.
  while (starts == 0 && plat::Time::time() - pressedAt < 6.f) {
    // Tapped while "2" is shown. A countdown begun anew would put a second "3" in the list and
    // shift the times.
    if (!tappedAgain && seen.size() == 2) {
      // A second tap while counting changes nothing.
      EXPECT_TRUE(Press(screens.board.buttonStart));
      tappedAgain = true;
    }
    Frames(1);
    if (Text(timer()) != seen.back()) {
      seen.push_back(Text(timer()));
      changedAt.push_back(plat::Time::time() - pressedAt);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "GO !"}));
  ASSERT_EQ(changedAt.size(), 4u);
  EXPECT_NEAR(changedAt[1], 1.f, 1.5f * kFrame);
  EXPECT_NEAR(changedAt[2], 2.f, 1.5f * kFrame);
  EXPECT_NEAR(changedAt[3], 3.f, 1.5f * kFrame);
  // Three figures and the "GO !" last a second each: 3 + 1 = 4.
  EXPECT_NEAR(startedAt - pressedAt, 4.f, 2.5f * kFrame);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(startScreenUpAtStart);  // it only goes once the game has started
  EXPECT_FALSE(TimerShown());
  EXPECT_TRUE(screens.start->tapToPlayMessage->node().activeSelf());
}

TEST_F(StartScreenTest, ACountdownOfNoSecondsSaysGoAtOnceForOneSecond) {
  screens.start->hasTimer = true;
  screens.start->startTimerDuration = 0;
  BootAndWaitForButtons();
  const float pressedAt = plat::Time::time();
  ASSERT_TRUE(Press(screens.board.buttonStart));
  EXPECT_EQ(Text(timer()), "GO !");
  Run(0.9);
  EXPECT_EQ(starts, 0);
  // 0.9 + 0.2 = 1.1 s, just past the one second of "GO !".
  Run(0.2);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(startedAt - pressedAt, 1.f, 1.5f * kFrame);
}

TEST_F(StartScreenTest, AFrameLongerThanWhatIsLeftShowsNoFigureAndGoNext) {
  screens.start->hasTimer = true;
  screens.start->startTimerDuration = 1;
  BootAndWaitForButtons();
  ASSERT_TRUE(Press(screens.board.buttonStart));  // 1 - 1/60 left
  Frames(47);                                     // 0.2 s left
  EXPECT_EQ(Text(timer()), "1");
  // A marker in place of the figure: if it survives a frame, that frame wrote nothing to the
  // label.
  timer()->SetText("untouched");
  // The frame adds its own 1/60 s to this advance, 0.3 s in all. That is more than the 0.2 s left,
  // so the count runs out within the frame, and "GO !" follows one frame later.
  engine().AdvanceClock(0.3 - 1.0 / 60.0);  // the next frame lasts 0.3 s
  Frames(1);
  EXPECT_EQ(Text(timer()), "untouched");
  Frames(1);
  EXPECT_EQ(Text(timer()), "GO !");
}

TEST_F(StartScreenTest, EachControlSchemeShowsItsOwnHint) {
  using K = Quenvo::eTutoOnScreen;
  const struct {
    K kind;
    bool swerve, hold, slide;
  } cases[] = {{K::None, false, false, false},
               {K::TapSwerve, true, false, false},
               {K::TapHold, false, true, false},
               {K::TapSlide, false, false, true},
               {K::VirtualStickTuto, false, false, false}};
  Boot();
  // The same screen goes through all the cases, so each one also checks that the hint before it
  // was put away: TapHold must switch off what TapSwerve switched on.
  for (const auto& c : cases) {
    screens.start->SetVisualTutoOnScreen(c.kind);
    EXPECT_EQ(screens.start->tutoTapSwerve->activeSelf(), c.swerve) << static_cast<int>(c.kind);
    EXPECT_EQ(screens.start->tutoTapHold->activeSelf(), c.hold) << static_cast<int>(c.kind);
    EXPECT_EQ(screens.start->tutoTapSlide->activeSelf(), c.slide) << static_cast<int>(c.kind);
  }
}

TEST_F(StartScreenTest, TheTitleIsTheGamesNameAndTheTapMessageCanBeSwitchedOff) {
  // The screens were built with this same shared settings object, so a change made before the
  // first frame still reaches them.
  gameSettings->disableTapToPlayText = true;
  gameSettings->tutoOnStartScreen = Quenvo::eTutoOnScreen::TapHold;
  screens.start->hasTimer = true;
  BootAndWaitForButtons();
  EXPECT_EQ(Text(screens.start->gameTitle), "Burrowers");
  EXPECT_TRUE(screens.start->tutoTapHold->activeSelf());
  EXPECT_FALSE(TimerShown());
  EXPECT_FALSE(screens.start->tapToPlayMessage->node().activeSelf());
  ASSERT_TRUE(Press(screens.board.buttonStart));
  Run(1.2);
  EXPECT_EQ(starts, 1);
  // Switched off, it stays off after the countdown too.
  EXPECT_FALSE(screens.start->tapToPlayMessage->node().activeSelf());
}

}  // namespace
