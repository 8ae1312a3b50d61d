/*
 * Shows and hides a screen through its content root and replays the button pop-in each time.
 */
#include "ui/screen_ui.h"

#include "platform/core/node.h"
#include "ui/ui_manager.h"

namespace Quenvo {

void ScreenUI::Awake() {
  if (!parentGO) parentGO = node().Find("Parent");
}

bool ScreenUI::IsShown() const { return parentGO && parentGO->activeSelf(); }

void ScreenUI::ShowScreen(bool show) {
  if (parentGO) parentGO->SetActive(show);
  // Hiding restarts the sequence too; it then plays unseen.
  if (!bouncyButtons.empty()) StartRoutine(BouncyButtons());
}

plat::Routine ScreenUI::BouncyButtons() {
  // All buttons vanish first, so later ones do not stand at full size while earlier ones pop.
  for (plat::Node* button : bouncyButtons)
    if (button) button->SetLocalScale(glm::vec3(0.f));
  for (plat::Node* button : bouncyButtons) {
    if (!button) continue;
    // With no manager to animate the pop, the button goes straight to full size rather than
    // staying invisible.
    if (!UIManager::Instance) {
      button->SetLocalScale(glm::vec3(1.f));
      continue;
    }
    co_await UIManager::Instance->ObjectPop(kButtonPopSeconds, button);
  }
}

}  // namespace Quenvo
