/*
 * Switches named screens on and off as the game moves from start to play to end and back. Start
 * sets up the opening screens, subscribes to the game events and looks up the screens that are
 * driven directly. A tap reaches StartGameNow at once or through a countdown, and the start event
 * then brings UIStartGame. CollectEndScreenRoutine closes the loop by resetting the game and
 * showing the opening screens again.
 */
#include "ui/ui_manager.h"

#include <memory>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/services/analytics_manager.h"
#include "ui/scene_search.h"
#include "ui/screen_end.h"
#include "ui/screen_fade.h"
#include "ui/screen_hud_high.h"
#include "ui/screen_hud_low.h"
#include "ui/screen_ui.h"
#include "ui/start_screen.h"

namespace Quenvo {
namespace {

const glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};

// Without a game manager the event is raised directly, so its subscribers, UIStartGame among them,
// still run.
void StartGameNow() {
  if (GameManager::Instance)
    GameManager::Instance->StartGame();
  else
    GameManager::OnGameStart.Raise();
}

// The curve is copied in, so a pop outlives nothing it depends on.
plat::Routine Pop(plat::AnimationCurve curve, float duration, plat::Node* target) {
  if (!target) co_return;
  // The target can be destroyed between two frames, so the token is tested after each wait before
  // the pointer is used.
  const std::weak_ptr<void> alive = target->LifeToken();
  target->SetActive(true);
  const float start = plat::Time::realtimeSinceStartup();
  for (;;) {
    if (alive.expired()) co_return;
    const float now = plat::Time::realtimeSinceStartup();
    if (!(now <= start + duration)) break;
    // A zero-length pop shows its last frame instead of dividing by zero.
    const float t = duration > 0.f ? (now - start) / duration : 1.f;
    target->SetLocalScale(glm::vec3(curve.Evaluate(t)));
    co_await plat::NextFrame();
  }
  // Ends at exactly 1, whatever the curve gave on the last frame: the loop may stop short of t =
  // 1.
  target->SetLocalScale(glm::vec3(1.f));
}

}  // namespace

void UIManager::Awake() { Instance = this; }

void UIManager::Start() {
  // Everything is hidden first, so only the three screens named below are up, whatever state the
  // scene was saved in.
  ClearScreens();
  StaticShowScreen(true, kHUDLow);
  StaticShowScreen(true, kStartScreen);
  StaticShowScreen(true, kHUDHigh);
  GameManager::OnGameStart.Subscribe(this, &UIManager::UIStartGame);
  GameManager::OnGameEnd.Subscribe(this, &UIManager::UIEndGame);
  subscribed_ = true;
  fadeScreen = FindFirstActive<ScreenFade>(scene());
  hudLowScreen = FindFirstActive<ScreenHUDLow>(scene());
  endScreen = FindFirstActive<ScreenEnd>(scene());
  startScreen = FindFirstActive<StartScreen>(scene());
  hudHighScreen = FindFirstActive<ScreenHUDHigh>(scene());
}

void UIManager::OnDestroy() {
  if (subscribed_) {
    GameManager::OnGameStart.Unsubscribe(this);
    GameManager::OnGameEnd.Unsubscribe(this);
    subscribed_ = false;
  }
  // Destroying an older manager must leave a newer one in place.
  if (Instance == this) Instance = nullptr;
}

void UIManager::StaticShowScreen(bool show, std::string_view name) {
  if (!Instance) return;
  for (ScreenUI* screen : Instance->screens)
    if (screen && screen->screenName == name) {
      screen->ShowScreen(show);
      return;
    }
}

void UIManager::ClearScreens() {
  // Before any Awake has set Instance, the manager's own list is used.
  UIManager* owner = Instance ? Instance : this;
  for (ScreenUI* screen : owner->screens)
    if (screen) screen->ShowScreen(false);
}

void UIManager::UIStartGame() {
  StaticShowScreen(false, kStartScreen);
  StaticShowScreen(false, kHUDLow);
  AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start);
}

void UIManager::UIEndGame(bool success) {
  const LevelManager* levels = LevelManager::Instance;
  // The step is marked complete only on a win with step-type progression, and before the upper HUD
  // is hidden below.
  if (success && hudHighScreen && levels && levels->levelSettings &&
      levels->levelSettings->levelProgressionTypeOnGameplay == LevelProgressionType::Step)
    hudHighScreen->SetCompleteCurrentStep();
  StaticShowScreen(true, kEndScreen);
  StaticShowScreen(true, kHUDLow);
  StaticShowScreen(false, kHUDHigh);
  // Only a failure is reported from here.
  if (!success) AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Fail);
}

bool UIManager::CountdownRunning() const {
  return countdown_ && plat::Engine::Current().routines().IsRunning(countdown_);
}

void UIManager::OnClickStartGame() {
  if (!startScreen || !startScreen->hasTimer) {
    StartGameNow();
    return;
  }
  // A second tap during the countdown would start a second one, and the game twice.
  if (CountdownRunning()) return;
  // The handle is kept so that CountdownRunning can turn away further taps until the routine ends.
  countdown_ = StartRoutine(startScreen->LaunchTimerRoutine([] { StartGameNow(); }));
}

plat::Routine UIManager::CollectEndScreenRoutine(bool sessionSuccess) {
  // The end screen's count is started without waiting and runs alongside the coin animation, which
  // is awaited.
  if (endScreen) StartRoutine(endScreen->CollectCoinsCoutdownEnd());
  if (hudLowScreen) co_await hudLowScreen->CoinMoveAnimation();
  co_await plat::WaitForSeconds(kWaitAfterCoins);
  // The fade to black must finish before the reset, or the player would see the level and the
  // screens being swapped.
  if (fadeScreen) co_await fadeScreen->FadeOut(kFadeSeconds, kBlack);
  if (GameManager::Instance)
    GameManager::Instance->ResetGame(sessionSuccess);
  else
    GameManager::OnGameReset.Raise(sessionSuccess);
  StaticShowScreen(false, kEndScreen);
  StaticShowScreen(true, kHUDLow);
  StaticShowScreen(true, kStartScreen);
  StaticShowScreen(true, kHUDHigh);
  // Leaves the new level and screens a moment under black before the fade back in.
  co_await plat::WaitForSeconds(kWaitBehindCurtain);
  if (fadeScreen) co_await fadeScreen->FadeIn(kFadeSeconds, kBlack);
}

plat::Routine UIManager::ObjectPop(float duration, plat::Node* target) { return Pop(animationPop, duration, target); }

}  // namespace Quenvo
