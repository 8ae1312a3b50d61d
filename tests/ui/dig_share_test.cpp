// What the player is told of the digging: the run's dig meter follows the
// progress the level pushes and marks the share needed, and the end screen
// says the share dug and the share needed, on a win and on a loss.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/level_file.h"
#include "gameplay/terrain/level_templates.h"
#include "platform/core/node.h"
#include "platform/core/templates.h"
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

// A level built from its file as the game builds it, its blocks dug one by
// one as a body's contact digs them: the level pushes its progress and the
// meter follows.
TEST_F(ScreensTest, TheDigMeterFillsAsTheLevelDigs) {
  Boot();
  LevelTemplates::Register(LevelFile::Parse(R"({
    "diggingPercentageToWin": 0.8,
    "terrains": [ { "position": [0, 0, 4], "blockSize": 0.25, "resolutionX": 10, "resolutionY": 10,
                    "simplifyEpsilonPercent": 2, "blockLayer": "Block" } ]
  })", "x/meter.json"), engine().templates());
  plat::Node* built = plat::Instantiate(plat::TemplateRef{"meter"}, nullptr);
  ASSERT_NE(built, nullptr);
  ::Level* dug = built->GetComponent<::Level>();
  ASSERT_NE(dug, nullptr);
  ASSERT_EQ(dug->destructibleTerrains.size(), 1u);
  board->_level = dug;
  StartGame();
  const auto& blocks = dug->destructibleTerrains.front()->Blocks();
  ASSERT_EQ(blocks.size(), 100u);
  struct Step {
    int dugBlocks;
    float fill;
    const char* text;
  };
  int done = 0;
  for (const Step& step : {Step{1, 0.01f, "Dug 1%"}, Step{36, 0.36f, "Dug 36%"}, Step{80, 0.8f, "Dug 80%"},
                           Step{100, 1.f, "Dug 100%"}}) {
    for (; done < step.dugBlocks; ++done) blocks[static_cast<std::size_t>(done)]->Dig();
    EXPECT_NEAR(screens.hudHigh->digMeter.fill->fillAmount, step.fill, 1e-5f) << step.text;
    EXPECT_EQ(Text(screens.hudHigh->digMeter.dugText), step.text);
  }
  blocks[0]->Dig();  // a block dug again counts once
  EXPECT_EQ(Text(screens.hudHigh->digMeter.dugText), "Dug 100%");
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
