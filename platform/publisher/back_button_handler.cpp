#include "platform/publisher/back_button_handler.h"

#include "platform/core/engine.h"
#include "platform/publisher/window_system.h"

namespace plat {

BackButtonHandler* BackButtonHandler::instance_ = nullptr;

void BackButtonHandler::SetHandlingEnabled(bool enabled) {
  if (instance_) instance_->handlingEnabled = enabled;
}

void BackButtonHandler::Awake() { instance_ = this; }

void BackButtonHandler::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void BackButtonHandler::Update() {
  const Input& input = scene().engine().input();
  if (input.GetKeyDown(Key::Back) || input.GetKeyDown(Key::Escape)) HandleBackPressed();
}

bool BackButtonHandler::HandleBackPressed() {
  if (!handlingEnabled) return false;
  if (WindowSystem* windows = WindowSystem::Instance()) {
    if (Window* top = windows->TopStackedWindow()) {
      top->Close(WindowCloseMode::UserControlled, true);
      return true;
    }
    // A window off the stack is closed by its own screen, not by backing out of the app under it.
    if (!windows->OpenWindows().empty()) return false;
  }
  if (!quitWhenNothingToClose) return false;
  scene().engine().RequestQuit();
  return true;
}

}  // namespace plat
