/*
 * Keeps the on state and its graphic in step; SetIsOn updates both before raising the event, so
 * handlers see the finished change.
 */
#include "platform/gui/toggle.h"

#include "platform/gui/graphic.h"

namespace plat {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  // This runs on every visual refresh, so SetEnabled is called only on a real difference.
  if (graphic && graphic->enabled() != isOn_) graphic->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::OnClick(const UIPointer& /*p*/) { SetIsOn(!isOn_); }

}  // namespace plat
