#pragma once
// BackButtonHandler: the phone's back button (Back, or Escape on a desktop).
// While handling is on, a press closes the topmost stacked window as the
// player's own close, or, with no window open at all, leaves the app. While it
// is off the button does nothing, so a screen can keep the player from backing
// out of it.
#include "platform/core/component.h"

namespace plat {

class BackButtonHandler : public Component {
 public:
  static BackButtonHandler* Instance() { return instance_; }
  // Switches the current handler; nothing without one.
  static void SetHandlingEnabled(bool enabled);

  bool handlingEnabled = true;
  bool quitWhenNothingToClose = true;

  // What a press does; returns true when it closed a window or asked to quit.
  bool HandleBackPressed();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static BackButtonHandler* instance_;
};

}  // namespace plat
