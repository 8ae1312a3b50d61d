/*
 * Sends both menu clicks to the game controller, tagged "MainMenu"; with no controller a click
 * does nothing.
 */
#include "shell/skeleton_game_ui.h"

#include "shell/game_controller.h"

void SkeletonGameUI::ShopButtonClicked() {
  if (GameController* controller = GameController::Instance()) controller->OpenShop("MainMenu");
}

void SkeletonGameUI::OptionsButtonClicked() {
  if (GameController* controller = GameController::Instance()) controller->OpenOptions("MainMenu");
}
