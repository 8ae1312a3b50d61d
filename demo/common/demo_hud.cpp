/*
 * Each call looks the upper HUD up afresh through UIManager::Instance, so no pointer is kept here
 * and a HUD that appears later is found. Hud() turns a missing manager into null, and its callers
 * test that result before using it. Axes() does the same for a stick the HUD lacks.
 */
#include "demo/common/demo_hud.h"

#include "platform/joystick/joystick.h"
#include "sdk/services/game_settings.h"
#include "ui/screen_hud_high.h"
#include "ui/ui_manager.h"

namespace Quenvo {
namespace {

ScreenHUDHigh* Hud() { return UIManager::Instance ? UIManager::Instance->hudHighScreen : nullptr; }

glm::vec2 Axes(const plat::Joystick* stick) { return stick ? stick->Direction() : glm::vec2(0.f); }

}  // namespace

void DemoHud::ActiveVirtualStick(glm::vec2 position) {
  if (ScreenHUDHigh* hud = Hud()) hud->ActiveVirtualStick(position);
}

void DemoHud::MoveVirtualStick(glm::vec2 position) {
  if (ScreenHUDHigh* hud = Hud()) hud->MoveVirtualStick(position);
}

void DemoHud::InactiveVirtualStick() {
  if (ScreenHUDHigh* hud = Hud()) hud->InactiveVirtualStick();
}

void DemoHud::SetProgression(float progression) {
  if (ScreenHUDHigh* hud = Hud()) hud->SetProgression(progression);
}

bool DemoHud::ForceFpsCamera() {
  const ScreenHUDHigh* hud = Hud();
  // The order of the tests matters: HUD first, then its settings, and only then the flag.
  return hud && hud->gameSettings && hud->gameSettings->forceFpsCamera;
}

glm::vec2 DemoHud::LeftStick() {
  const ScreenHUDHigh* hud = Hud();
  return hud ? Axes(hud->fpsTwinSticks.joystickL) : glm::vec2(0.f);
}

glm::vec2 DemoHud::RightStick() {
  const ScreenHUDHigh* hud = Hud();
  return hud ? Axes(hud->fpsTwinSticks.joystickR) : glm::vec2(0.f);
}

}  // namespace Quenvo
