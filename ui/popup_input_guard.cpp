/*
 * Saves the controller's input switch on enabling and restores it on disabling; holding_ makes a
 * disable do nothing when no controller was found before.
 */
#include "ui/popup_input_guard.h"

#include "sdk/events/controller.h"

namespace Quenvo {

void PopupInputGuard::OnEnable() {
  Controller* controller = Controller::Instance;
  if (!controller) return;
  wasEnabled_ = controller->isInputEnabled;
  holding_ = true;
  controller->ToggleInput(false);
}

void PopupInputGuard::OnDisable() {
  if (!holding_) return;
  holding_ = false;
  if (Controller* controller = Controller::Instance) controller->ToggleInput(wasEnabled_);
}

}  // namespace Quenvo
