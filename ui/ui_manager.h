#pragma once
// UIManager: the one screen manager. It shows and hides screens by name,
// switches the screen set when a game starts and ends, starts the game from
// the tap-to-play button (after the start screen's countdown when it has
// one), and runs the end-of-level flow: the coins are paid out, the game is
// reset behind a black curtain and the start screen comes back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/tween/animation_curve.h"

namespace plat {
class Node;
}

namespace Quenvo {

class ScreenUI;
class ScreenFade;
class ScreenHUDLow;
class ScreenHUDHigh;
class ScreenEnd;
class StartScreen;

class UIManager : public plat::Component {
 public:
  // The names the code addresses screens by.
  static constexpr const char* kStartScreen = "StartScreen";
  static constexpr const char* kHUDHigh = "HUDHigh";
  static constexpr const char* kHUDLow = "HUDLow";
  static constexpr const char* kEndScreen = "EndScreen";
  static constexpr const char* kNotationScreen = "NotationScreen";

  // The end flow's pauses, in seconds of game time, and its fades, in unscaled seconds.
  static constexpr float kWaitAfterCoins = 0.5f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kWaitBehindCurtain = 0.1f;

  // The last manager created wins.
  static inline thread_local UIManager* Instance = nullptr;

  std::vector<ScreenUI*> screens;  // in scene order; the first of a name wins
  ScreenFade* fadeScreen = nullptr;
  ScreenHUDLow* hudLowScreen = nullptr;
  ScreenHUDHigh* hudHighScreen = nullptr;
  ScreenEnd* endScreen = nullptr;
  StartScreen* startScreen = nullptr;
  plat::AnimationCurve animationPop;  // normalised time to the popping button's scale

  // Shows or hides the first listed screen called `name`; an unknown name does nothing.
  static void StaticShowScreen(bool show, std::string_view name);
  void ShowScreen(const std::string& name) { StaticShowScreen(true, name); }
  void HideScreen(const std::string& name) { StaticShowScreen(false, name); }
  void ClearScreens();

  void UIStartGame();
  void UIEndGame(bool success);
  void OnClickStartGame();
  // Whether a tap-to-play countdown is running.
  bool CountdownRunning() const;

  plat::Routine CollectEndScreenRoutine(bool sessionSuccess);
  // Pops `target` in on the real-time clock; the caller runs it on its own component.
  plat::Routine ObjectPop(float duration, plat::Node* target);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  plat::RoutineHandle countdown_;
  bool subscribed_ = false;
};

}  // namespace Quenvo
