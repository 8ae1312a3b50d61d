#pragma once
// Toggle: an on/off switch. A click flips it and raises onValueChanged with the
// new state; `graphic` (the check mark) is shown exactly while it is on.
#include "platform/core/event.h"
#include "platform/gui/selectable.h"

namespace plat {

class Graphic;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged{"Toggle.onValueChanged"};
  Graphic* graphic = nullptr;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on);
  // Changes the state and the check mark without raising anything (restoring saved settings).
  void SetIsOnWithoutNotify(bool on);

 protected:
  void Awake() override;
  void OnClick(const UIPointer& p) override;
  void OnApplyVisuals() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace plat
