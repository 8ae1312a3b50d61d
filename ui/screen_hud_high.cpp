/*
 * Switches the upper HUD between its start-screen and in-play layouts. ShowScreen sets up the
 * first and the game-start event the second, each picking the bar or the pins from the level
 * settings. While a run lasts, LateUpdate keeps the widgets placed against the notch and publishes
 * the height that damage numbers must stay below.
 */
#include "ui/screen_hud_high.h"

#include <algorithm>

#include "gameplay/board/units_manager.h"
#include "gameplay/combat/damage_popup_layout.h"
#include "gameplay/terrain/level.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/services/game_settings.h"
#include "ui/level_progression_step.h"

namespace Quenvo {
namespace {

// Takes the settings field as a member pointer, so both phases share the null checks; without a
// manager or settings neither widget is shown.
LevelProgressionType SettingOr(LevelProgressionType LevelSettings::*field) {
  const LevelManager* levels = LevelManager::Instance;
  return levels && levels->levelSettings ? (*levels->levelSettings).*field : LevelProgressionType::None;
}

}  // namespace

void ScreenHUDHigh::Awake() {
  ScreenUI::Awake();
  ::Level::progressView = this;
}

void ScreenHUDHigh::Start() {
  GameManager::OnGameStart.Subscribe(this, &ScreenHUDHigh::GameManager_OnGameStart);
  // The level manager starts after the screens: the first level's world and
  // pins are known only once it is built.
  GameManager::OnLevelCreated.Subscribe(this, [this] {
    // A hidden HUD is skipped here because ShowScreen chooses the widget itself.
    if (IsShown()) ChooseWidget(SettingOr(&LevelSettings::levelProgressionTypeOnStartScreen));
  });
  subscribed_ = true;
}

void ScreenHUDHigh::OnDestroy() {
  if (subscribed_) GameManager::OnGameStart.Unsubscribe(this);
  if (subscribed_) GameManager::OnLevelCreated.Unsubscribe(this);
  subscribed_ = false;
  // Clears the link only if it still points here, so a HUD that registered later keeps its own.
  if (::Level::progressView == this) ::Level::progressView = nullptr;
  // The ceiling is shared state that outlives this HUD, so it goes back to the full screen height.
  DamagePopupLayout::screenCeiling = 1.f;
}

const GameSettings& ScreenHUDHigh::Settings() const {
  static const GameSettings kDefaults;
  return gameSettings ? *gameSettings : kDefaults;
}

// Disables the widget that is not wanted as well, because the type may differ between the start
// screen and play.
void ScreenHUDHigh::ChooseWidget(LevelProgressionType type) {
  switch (type) {
    case LevelProgressionType::Step:
      progressionBar.Disable();
      progressionSteps.Init();
      break;
    case LevelProgressionType::Bar:
      progressionBar.Init();
      progressionSteps.Disable();
      break;
    default:
      progressionSteps.Disable();
      progressionBar.Disable();
      break;
  }
}

void ScreenHUDHigh::ShowScreen(bool show) {
  ScreenUI::ShowScreen(show);
  if (!show) DamagePopupLayout::screenCeiling = 1.f;
  if (!show) return;
  // Showing the screen also ends the run state, which stops the per-frame placement until the next
  // game start.
  PlaceProgress(false);
  digMeter.Hide();
  ChooseWidget(SettingOr(&LevelSettings::levelProgressionTypeOnStartScreen));
  const GameSettings& settings = Settings();
  virtualStick.ShowVirtualStick(settings.showVirtualStick);
  fpsTwinSticks.EnableTwinSticks(settings.forceFpsCamera);
  if (settings.showVirtualStick) virtualStick.Init(settings.tutoOnStartScreen == eTutoOnScreen::VirtualStickTuto);
}

void ScreenHUDHigh::GameManager_OnGameStart() {
  ChooseWidget(SettingOr(&LevelSettings::levelProgressionTypeOnGameplay));
  PlaceProgress(true);
  const ::Level* level = UnitsManager::Instance ? UnitsManager::Instance->level() : nullptr;
  digMeter.Init(level ? level->diggingPercentageToWin : 0.f);
  const GameSettings& settings = Settings();
  // The stick's tutorial belongs to the start screen, so its animation stops once play begins.
  if (settings.showVirtualStick && settings.tutoOnStartScreen == eTutoOnScreen::VirtualStickTuto)
    virtualStick.DisableAnimator();
}

void ScreenHUDHigh::PlaceProgress(bool running) {
  running_ = running;
  float rise = 0.f;
  if (running) {
    const plat::Canvas* canvas = progressPlacement ? progressPlacement->rootCanvas() : nullptr;
    const float notch = canvas ? canvas->SafeAreaInsets().w : 0.f;
    // With a runRise of 100 and a runHeadroom of 60, a notch of 40 gives 140 and a notch of 90
    // gives 160. runHeadroom must not be negative, or the clamp's bounds would cross.
    rise = runRise + std::clamp(notch, 0.f, runHeadroom);
  }
  // Called every frame of a run, so it writes only on a change. placedRise_ starts at -1, which
  // makes the first call write even a rise of 0.
  if (progressPlacement && rise != placedRise_) progressPlacement->SetAnchoredPosition({0.f, rise});
  placedRise_ = rise;
}

// The insets can change during a run (the phone turned, a window resized).
void ScreenHUDHigh::LateUpdate() {
  if (running_) PlaceProgress(true);
  PublishCeiling();
}

// The hits' numbers stay under the progress widgets shown over the pit.
void ScreenHUDHigh::PublishCeiling() const {
  // A share of the screen height, where 1 is the top. A widget whose lower edge is at pixel 1500
  // of 2000 lowers it to 0.75, and the lowest visible widget wins.
  float ceiling = 1.f;
  const plat::Camera* camera = plat::Camera::main();
  const float height = camera ? static_cast<float>(camera->pixelHeight()) : 0.f;
  if (running_ && IsShown() && height > 0.f)
    for (const plat::Node* widget : {progressionSteps.progressStep, progressionBar.progressBar})
      if (widget && widget->activeInHierarchy())
        if (const auto* rect = widget->GetComponent<plat::RectTransform>())
          ceiling = std::min(ceiling, rect->pixelRect().y / height);
  DamagePopupLayout::screenCeiling = ceiling;
}

void ScreenHUDHigh::SetCompleteCurrentStep() {
  if (progressionSteps.currentStep) progressionSteps.currentStep->DoComplete();
}

}  // namespace Quenvo
