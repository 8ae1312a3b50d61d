// The upper HUD: which progress widget shows when, the bar and its marker,
// the step pins of a world, and the virtual stick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/combat/damage_popup_layout.h"
#include "gameplay/terrain/level_progress_view.h"
#include "platform/core/camera.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/render/animator.h"
#include "tests/ui/screens_fixture.h"
#include "ui/environment_pictures.h"
#include "ui/level_progression_step.h"
#include "ui/screen_hud_high.h"

namespace {

using Quenvo::LevelProgressionType;
using Quenvo::LevelType;
using T = LevelProgressionType;

// Drives the upper HUD through the settings, the saved level and the start or end of a game, then
// reads back which nodes are active and what they show. World tests call UseWorlds before Boot and
// PlayLevel after it. PlayLevel copies a saved level's place in the worlds to the level manager
// and rebuilds the pins, and Pins flattens the row into a string so that one comparison covers it.
// Bar and stick tests call the HUD's own methods and compare fills and positions with hand-worked
// numbers.
class HudHighTest : public uitest::ScreensTest {
 protected:
  Quenvo::ScreenHUDHigh& hud() { return *screens.hudHigh; }
  bool BarShown() { return hud().progressionBar.progressBar->activeSelf(); }
  bool StepsShown() { return hud().progressionSteps.progressStep->activeSelf(); }
  // Worlds of 4 and 3 levels; the first world has a bonus and a boss.
  void UseWorlds() {
    Quenvo::WorldLevel first{{{{}, LevelType::Normal}, {{}, LevelType::Bonus}, {{}, LevelType::Normal}, {{}, LevelType::Boss}}};
    Quenvo::WorldLevel second{{{{}, LevelType::Normal}, {{}, LevelType::Normal}, {{}, LevelType::Normal}}};
    levelSettings->worldLevels = {first, second};
    // Step is set in all three places, so the pins are the chosen widget both before and during
    // play. A test that needs another mode changes a single field afterwards.
    levelSettings->levelProgressionTypeOnStartScreen = T::Step;
    levelSettings->levelProgressionTypeOnGameplay = T::Step;
    levelSettings->levelProgressionType = T::Step;
  }
  // The level manager's view of the world for a saved level, then the pins rebuilt.
  void PlayLevel(int saved) {
    savedLevel() = saved;
    // The saved level counts through the worlds in turn. With worlds of 4 and 3 levels, saved
    // level 5 is the first step of world 2, and 8 is the first step of world 3, which replays the
    // first world's levels.
    const Quenvo::WorldPosition at = levelSettings->WalkWorlds(saved);
    levelManager->currentWorldNumber = at.worldNumber;
    levelManager->currentWorldIndex = at.worldIndex;
    levelManager->currentStepLevelWorldIndex = at.stepIndex;
    // The pins are rebuilt last, after the manager's three fields agree on the same level.
    hud().progressionSteps.Init();
  }
  // A pin's look as one letter: '-' hidden, 'e' empty, 'c' current, 'f' complete; then its badge.
  std::string Pins() {
    std::string out;
    // Each pin adds exactly two characters, a hidden one "- ", so a pin's place in the string is
    // twice its index.
    for (Quenvo::LevelProgressionStep* pin : hud().progressionSteps.stepLevelList) {
      if (!pin->node().activeSelf()) {
        out += "- ";
        continue;
      }
      const bool current = pin->levelStepCurrentLvlImage->node().activeSelf();
      const bool complete = pin->levelStepCompleteLvlImage->node().activeSelf();
      // A pin showing both images at once reads '?', which no expected string contains, so that
      // mix fails the comparison instead of passing as one of the two looks.
      out += current ? (complete ? '?' : 'c') : (complete ? 'f' : 'e');
      // The boss badge is looked at first, so a pin with both badges on would read 'B'.
      out += pin->bossPinObject->activeSelf() ? 'B' : (pin->bonusPinObject->activeSelf() ? '+' : ' ');
    }
    return out;
  }
};

TEST_F(HudHighTest, TheSettingsChooseTheWidgetOnTheStartScreenAndInPlay) {
  const struct {
    T onStart, inPlay;
    bool barAtStart, stepsAtStart, barInPlay, stepsInPlay;
  } cases[] = {
      {T::Bar, T::Bar, true, false, true, false},
      {T::Bar, T::Step, true, false, false, true},
      {T::Step, T::Bar, false, true, true, false},
      {T::None, T::None, false, false, false, false},
      {T::Bar, T::None, true, false, false, false},
  };
  Boot();
  for (const auto& c : cases) {
    // Packs both choices into one number for the failure message, the start screen's in the tens
    // and the run's in the units.
    SCOPED_TRACE(static_cast<int>(c.onStart) * 10 + static_cast<int>(c.inPlay));
    levelSettings->levelProgressionTypeOnStartScreen = c.onStart;
    levelSettings->levelProgressionTypeOnGameplay = c.inPlay;
    // The previous row left a run going, so showing the screen again must bring back the start
    // screen's choice, whatever widget the run had.
    hud().ShowScreen(true);
    EXPECT_EQ(BarShown(), c.barAtStart);
    EXPECT_EQ(StepsShown(), c.stepsAtStart);
    StartGame();
    EXPECT_EQ(BarShown(), c.barInPlay);
    EXPECT_EQ(StepsShown(), c.stepsInPlay);
  }
}

// Hits' numbers stay under the progress widget shown in a run: the HUD tells
// where its lower edge stands, and that no widget stands there otherwise.
TEST_F(HudHighTest, ARunTellsTheHitNumbersWhereTheProgressWidgetEnds) {
  Boot();
  const plat::Camera* camera = plat::Camera::main();
  // The camera is dereferenced for its pixel height below, so the test stops here if there is
  // none.
  ASSERT_NE(camera, nullptr);
  const struct {
    T inPlay;
    bool widget;
  } cases[] = {{T::Step, true}, {T::Bar, true}, {T::None, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.inPlay));
    levelSettings->levelProgressionTypeOnGameplay = c.inPlay;
    hud().ShowScreen(true);
    Frames(1);
    EXPECT_EQ(DamagePopupLayout::screenCeiling, 1.f) << "no run, no numbers to keep down";
    StartGame();
    Frames(1);
    // With no widget chosen this falls back to the bar, which keeps the pointer valid. Its edge is
    // then computed but not compared.
    const plat::Node* widget = c.inPlay == T::Step ? hud().progressionSteps.progressStep : hud().progressionBar.progressBar;
    // The lower edge as a fraction of the screen's height: on a 960 pixel screen, an edge at pixel
    // 720 would give 0.75.
    const float bottom = widget->GetComponent<plat::RectTransform>()->pixelRect().y / static_cast<float>(camera->pixelHeight());
    if (c.widget) {
      EXPECT_NEAR(DamagePopupLayout::screenCeiling, bottom, 1e-5f);
      EXPECT_GT(bottom, 0.6f) << "the widget stands at the top of the screen";
      EXPECT_LT(bottom, 1.f);
    } else {
      EXPECT_EQ(DamagePopupLayout::screenCeiling, 1.f);
    }
    // Hiding the HUD in mid-run has to lift the limit again, or the numbers would keep clear of a
    // widget that is gone.
    hud().ShowScreen(false);
    EXPECT_EQ(DamagePopupLayout::screenCeiling, 1.f) << "hidden";
  }
}

TEST_F(HudHighTest, TheBarShowsTheLevelsOrTheWorld) {
  Boot();
  savedLevel() = 4;
  // Moves the fill and the marker away from their start first. Without this, the checks after Init
  // would also pass if Init reset nothing.
  hud().SetProgression(0.7f);
  hud().progressionBar.Init();
  // An empty bar has its marker at the start, not where the last run left it.
  EXPECT_EQ(hud().progressionBar.playerHeadImage->node().position(), hud().progressionBar.startTransform->position());
  EXPECT_EQ(Text(hud().progressionBar.currentLevel), "4");
  EXPECT_EQ(Text(hud().progressionBar.nextLevel), "5");
  EXPECT_FALSE(hud().progressionBar.worldText->node().activeSelf());
  EXPECT_FLOAT_EQ(hud().progressionBar.progressBarImage->fillAmount, 0.f);

  // In step mode the bar names the world instead of two levels. The number comes from the level
  // manager: the saved level is still 4, yet the text says 3.
  levelSettings->levelProgressionType = T::Step;
  levelManager->currentWorldNumber = 3;
  hud().progressionBar.Init();
  EXPECT_FALSE(hud().progressionBar.currentLevel->node().activeSelf());
  EXPECT_FALSE(hud().progressionBar.nextLevel->node().activeSelf());
  EXPECT_TRUE(hud().progressionBar.worldText->node().activeSelf());
  EXPECT_EQ(Text(hud().progressionBar.worldText), "World 3");
}

TEST_F(HudHighTest, TheFillTakesTheRawValueAndTheMarkerStaysOnTheBar) {
  Boot();
  // The level reaches the HUD through this static pointer, and the loop below pushes its values
  // the same way, so it must point at this very HUD.
  ASSERT_EQ(::Level::progressView, static_cast<ILevelProgressView*>(&hud()));
  Quenvo::ProgressionBar& bar = hud().progressionBar;
  const glm::vec3 start = bar.startTransform->position();
  const glm::vec3 end = bar.endTransform->position();
  // The fill keeps values outside 0 to 1, while the marker's share of the way is clamped: 1.7
  // fills 1.7 but leaves the marker at the end, and -0.5 leaves it at the start.
  const struct {
    float progress, fill, along;
  } cases[] = {{-0.5f, -0.5f, 0.f}, {0.f, 0.f, 0.f}, {0.25f, 0.25f, 0.25f}, {1.f, 1.f, 1.f}, {1.7f, 1.7f, 1.f}};
  for (const auto& c : cases) {
    ::Level::progressView->SetProgression(c.progress);  // as the level pushes it
    EXPECT_FLOAT_EQ(bar.progressBarImage->fillAmount, c.fill) << c.progress;
    const glm::vec3 head = bar.playerHeadImage->node().position();
    EXPECT_NEAR(head.x, start.x + (end.x - start.x) * c.along, 1e-3f) << c.progress;
    EXPECT_NEAR(head.y, start.y, 1e-3f) << c.progress;
  }
}

TEST_F(HudHighTest, StepPinsShowFinishedCurrentAndComingLevelsWithTheirBadges) {
  UseWorlds();
  Boot();
  const struct {
    int saved;
    const char* pins;
    int world;
  } cases[] = {
      {1, "c e+e eB- - - - - - ", 1},
      {2, "f c+e eB- - - - - - ", 1},  // the current bonus level keeps its badge
      {4, "f f f cB- - - - - - ", 1},
      {5, "c e e - - - - - - - ", 2},
      {7, "f f c - - - - - - - ", 2},
      {8, "c e+e eB- - - - - - ", 3},  // the worlds start over, the number goes on
  };
  for (const auto& c : cases) {
    PlayLevel(c.saved);
    // A level already finished when the row is built loses its badge: at saved level 4 the bonus
    // pin reads "f ", not "f+".
    EXPECT_EQ(Pins(), c.pins) << "saved level " << c.saved;
    EXPECT_EQ(Text(hud().progressionSteps.worldText), "World " + std::to_string(c.world)) << c.saved;
    // The line gets 70 units per level of the world: 280 for four levels, 210 for three. World 3
    // repeats the first world, so it is 280 again.
    const float lineWidth = hud().progressionSteps.lineTransform->size().x;
    EXPECT_FLOAT_EQ(lineWidth, 70.f * (c.world == 2 ? 3.f : 4.f)) << c.saved;
  }
}

TEST_F(HudHighTest, AWorldWithMoreLevelsThanPinsLeavesTheWidgetAsItWas) {
  UseWorlds();
  // The first world grows from 4 levels to 11, one more than there are pins. Saved level 12 thus
  // becomes the first level of world 2.
  levelSettings->worldLevels[0].subLevels.resize(11);
  Boot();
  PlayLevel(12);  // world 2, three levels
  const std::string before = Pins();
  PlayLevel(1);  // world 1, eleven levels for ten pins
  EXPECT_TRUE(StepsShown());
  EXPECT_EQ(Pins(), before);
  // The title stays too, although the level manager already stands in world 1: the oversized world
  // changes neither the pins nor the text.
  EXPECT_EQ(Text(hud().progressionSteps.worldText), "World 2");
}

TEST_F(HudHighTest, WorldPicturesRepeatWhenThereAreMoreWorldsThanPictures) {
  UseWorlds();
  levelSettings->worldEnvironmentSprites = {"meadow", "cave"};
  Boot();
  // The sprites are compared with these handles, so the test relies on Get returning an equal
  // handle when the HUD asks for the same name.
  const auto meadow = Quenvo::EnvironmentPictures::Get("meadow");
  const auto cave = Quenvo::EnvironmentPictures::Get("cave");
  const struct {
    int saved;
    plat::UITexturePtr current, next;
  } cases[] = {{1, meadow, cave}, {5, cave, meadow}, {8, meadow, cave}};
  // With two pictures, world 2 shows the second and announces the first as next, and world 3
  // starts again from the first.
  for (const auto& c : cases) {
    PlayLevel(c.saved);
    EXPECT_EQ(hud().progressionSteps.currentEnvironmentImage->sprite, c.current) << c.saved;
    EXPECT_EQ(hud().progressionSteps.nextEnvironmentImage->sprite, c.next) << c.saved;
  }
}

TEST_F(HudHighTest, AWinInStepModeCompletesTheCurrentPinOtherModesLeaveThePins) {
  UseWorlds();
  Boot();
  PlayLevel(2);
  // The pins are not rebuilt between the three endings, so each starts from the row the one before
  // left. The ending that changes it must therefore come last.
  levelSettings->levelProgressionTypeOnGameplay = T::Bar;
  EndGame(true);
  EXPECT_EQ(Pins(), "f c+e eB- - - - - - ");
  levelSettings->levelProgressionTypeOnGameplay = T::Step;
  EndGame(false);
  EXPECT_EQ(Pins(), "f c+e eB- - - - - - ");
  EndGame(true);
  // The pin completed by a win keeps its bonus badge until the row is rebuilt.
  EXPECT_EQ(Pins(), "f f+e eB- - - - - - ");
}

TEST_F(HudHighTest, TheStickRestsLowFollowsTheFingerAndKeepsItsKnobOnTheRing) {
  gameSettings->showVirtualStick = true;
  gameSettings->tutoOnStartScreen = Quenvo::eTutoOnScreen::VirtualStickTuto;
  Boot();
  Quenvo::VirtualStick& stick = hud().virtualStick;
  ASSERT_TRUE(stick.virtualStick->activeSelf());
  EXPECT_TRUE(stick.handTuto->activeSelf());
  EXPECT_TRUE(stick.animator->enabled());
  EXPECT_FLOAT_EQ(stick.canvasGroup->alpha, 1.f);
  // 540 x 960 pixels: the screen is 1080 x 1920 units.
  EXPECT_EQ(stick.virtualStickTransform->anchoredPosition(), glm::vec2(540.f, 528.f));

  StartGame();  // the hand goes away when play begins
  EXPECT_FALSE(stick.handTuto->activeSelf());
  EXPECT_FALSE(stick.animator->enabled());
  EXPECT_FLOAT_EQ(stick.canvasGroup->alpha, 0.5f);

  // The touch is given as a fraction of the screen and the ring moves there: 0.25 of 1080 is 270,
  // and 0.5 of 1920 is 960.
  hud().ActiveVirtualStick({0.25f, 0.5f});
  EXPECT_FLOAT_EQ(stick.canvasGroup->alpha, 1.f);
  EXPECT_EQ(stick.virtualStickTransform->anchoredPosition(), glm::vec2(270.f, 960.f));
  const float r = stick.virtualStickTransform->size().x * 0.5f;
  ASSERT_FLOAT_EQ(r, 150.f);
  const struct {
    glm::vec2 finger;  // units from the ring's centre
    glm::vec2 knob;
  } cases[] = {
      {{60.f, -40.f}, {60.f, -40.f}},
      {{150.f, 0.f}, {150.f, 0.f}},     // exactly at the edge: not rescaled
      {{300.f, 0.f}, {150.f, 0.f}},     // beyond: on the edge, same direction
      {{-240.f, 320.f}, {-90.f, 120.f}},
  };
  // A finger beyond the radius is pulled back along its own direction. (-240, 320) is 400 units
  // from the centre, so it is scaled by 150 / 400 to (-90, 120).
  for (const auto& c : cases) {
    // Turns the offset back into a screen fraction, since MoveVirtualStick takes the finger's
    // place on the screen and not its distance from the ring.
    const glm::vec2 at = (glm::vec2(270.f, 960.f) + c.finger) / glm::vec2(1080.f, 1920.f);
    hud().MoveVirtualStick(at);
    const glm::vec2 knob = stick.stickTransform->anchoredPosition();
    EXPECT_NEAR(knob.x, c.knob.x, 1e-2f);
    EXPECT_NEAR(knob.y, c.knob.y, 1e-2f);
  }
  // Letting go undoes the whole touch: the knob returns to the centre, the ring to its resting
  // place and the opacity to half.
  hud().InactiveVirtualStick();
  EXPECT_EQ(stick.stickTransform->anchoredPosition(), glm::vec2(0.f));
  EXPECT_EQ(stick.virtualStickTransform->anchoredPosition(), glm::vec2(540.f, 528.f));
  EXPECT_FLOAT_EQ(stick.canvasGroup->alpha, 0.5f);
}

TEST_F(HudHighTest, TheSticksFollowTheirSettings) {
  // Set before Boot, as the checks right after it expect the twin sticks to have replaced the
  // single one already.
  gameSettings->forceFpsCamera = true;
  Boot();
  EXPECT_FALSE(hud().virtualStick.virtualStick->activeSelf());
  EXPECT_TRUE(hud().fpsTwinSticks.fpsTwinSticksParent->activeSelf());
  hud().EnableTwinSticks(false);
  EXPECT_FALSE(hud().fpsTwinSticks.fpsTwinSticksParent->activeSelf());
}

}  // namespace
