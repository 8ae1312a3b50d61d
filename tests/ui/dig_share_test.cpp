// What the player is told of the digging: the run's dig meter follows the
// progress the level pushes and marks the share needed, and the end screen
// says the share dug and the share needed, on a win and on a loss.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "tests/ui/screens_fixture.h"
#include "ui/screen_end.h"
#include "ui/screen_hud_high.h"
#include "ui/ui_manager.h"

namespace {

using uitest::ScreensTest;

struct MeterCase {
  float threshold;
  float progression;  // completion over the threshold, as the level pushes it
  float fill;         // the share dug
  const char* text;
};

TEST_F(ScreensTest, TheDigMeterShowsTheShareDugAndMarksTheShareNeeded) {
  Boot();
  Quenvo::DigMeter& meter = screens.hudHigh->digMeter;
  EXPECT_FALSE(meter.root->activeInHierarchy()) << "not on the start screen";

  const MeterCase cases[] = {
      {0.8f, 0.f, 0.f, "Dug 0%"},        {0.8f, 0.5f, 0.4f, "Dug 40%"},     {0.8f, 0.9f, 0.72f, "Dug 72%"},
      {0.8f, 1.25f, 1.f, "Dug 100%"},    {0.5f, 1.f, 0.5f, "Dug 50%"},      {0.9f, -0.2f, 0.f, "Dug 0%"},
      {1.2f, 0.5f, 0.6f, "Dug 60%"},  // a threshold no level reaches still shows what was dug
  };
  for (const MeterCase& c : cases) {
    SCOPED_TRACE(c.text);
    level->diggingPercentageToWin = c.threshold;
    StartGame();
    ASSERT_TRUE(meter.root->activeInHierarchy());
    // The mark stands at the needed share of the track, from its left end.
    const plat::UIRect track = meter.track->canvasRect();
    const float markShare = (meter.mark->canvasRect().center().x - track.x) / track.width;
    EXPECT_NEAR(markShare, std::min(c.threshold, 1.f), 1e-3f);
    screens.hudHigh->SetProgression(c.progression);
    EXPECT_NEAR(meter.fill->fillAmount, c.fill, 1e-5f);
    EXPECT_EQ(Text(meter.dugText), c.text);
    EndGame(false);
    EXPECT_FALSE(meter.root->activeInHierarchy());
    Quenvo::GameManager::Instance->ResetGame(false);
    screens.hudHigh->ShowScreen(true);
  }
}

TEST_F(ScreensTest, TheDigMeterFillsAsTheLevelDigs) {
  Boot();
  level->diggingPercentageToWin = 0.8f;
  StartGame();
  level->_completionPercent = 0.36f;
  screens.hudHigh->SetProgression(level->CompletionPercent() / level->diggingPercentageToWin);
  EXPECT_NEAR(screens.hudHigh->digMeter.fill->fillAmount, 0.36f, 1e-5f);
  EXPECT_EQ(Text(screens.hudHigh->digMeter.dugText), "Dug 36%");
}

struct SummaryCase {
  float completion;
  float threshold;
  bool won;
  const char* text;
};

TEST_F(ScreensTest, TheEndScreenSaysTheShareDugAndTheShareNeeded) {
  Boot();
  const SummaryCase cases[] = {
      {0.72f, 0.8f, false, "Dug 72% - needed 80%"},
      {0.95f, 0.8f, true, "Dug 95% - needed 80%"},
      {0.803f, 0.8f, true, "Dug 81% - needed 80%"},   // a win reads more than the needed share
      {0.797f, 0.8f, false, "Dug 80% - needed 80%"},  // a loss never reads more than it
      {0.f, 0.9f, false, "Dug 0% - needed 90%"},
      {1.f, 0.9f, true, "Dug 100% - needed 90%"},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.text);
    level->_completionPercent = c.completion;
    level->diggingPercentageToWin = c.threshold;
    StartGame();
    EndGame(c.won);
    ASSERT_TRUE(Shown(screens.end));
    EXPECT_EQ(Text(screens.end->digText), c.text);
    Quenvo::GameManager::Instance->ResetGame(c.won);
    Quenvo::UIManager::StaticShowScreen(false, "EndScreen");
  }
}

}  // namespace
