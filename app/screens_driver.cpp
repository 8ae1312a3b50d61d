/*
 * Turns a request to press a control into a click through the UI event system, running engine
 * frames until the control can take it. The named press finds its button and goes through the
 * general one, and collecting builds on the named press. A tap at a position clicks at once, with
 * no waiting.
 */
#include "app/screens_driver.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/selectable.h"
#include "platform/gui/ui_event_system.h"
#include "ui/screen_fade.h"
#include "ui/start_screen.h"
#include "ui/ui_manager.h"

bool ScreensDriver::Reachable(plat::Selectable& control) {
  if (!control.node().activeInHierarchy() || !control.IsInteractable()) return false;
  const plat::UIRect r = control.rectTransform().pixelRect();
  if (r.width < 1.f || r.height < 1.f) return false;  // still popping in from nothing
  plat::Graphic* top = plat::UIEventSystem::Get().Raycast(r.center());
  // The topmost graphic may be the control's own node or one below it, such as a label drawn over
  // a button.
  return top && (&top->node() == &control.node() || top->node().IsChildOf(&control.node()));
}

bool ScreensDriver::Press(plat::Engine& engine, plat::Selectable* control) {
  if (!control || !control->node().activeInHierarchy()) return false;
  for (int i = 0; i < kMaxWaitFrames && !Reachable(*control); ++i) {
    engine.Frame();
    // The frame just run may have hidden the control, so waiting longer is pointless.
    if (!control->node().activeInHierarchy()) return false;
  }
  // Checked again because the loop also ends when its frames run out.
  return Reachable(*control) && plat::UIEventSystem::Get().Click(control->node());
}

bool ScreensDriver::PressNamed(plat::Engine& engine, const std::string& name) {
  return Press(engine, plat::UIEventSystem::FindButton(engine.scene(), name));
}

bool ScreensDriver::PressAt(plat::Engine& engine, glm::vec2 position) {
  const glm::vec2 pixel(position.x * static_cast<float>(engine.screenWidth()),
                        position.y * static_cast<float>(engine.screenHeight()));
  return plat::UIEventSystem::Get().ClickAt(pixel);
}

bool ScreensDriver::Collect(plat::Engine& engine) {
  if (!PressNamed(engine, "ButtonCollect")) return false;
  const Quenvo::UIManager* manager = Quenvo::UIManager::Instance;
  // With no manager there is no flow to wait for, so the press alone counts.
  if (!manager) return true;
  const auto over = [manager] {
    // A missing start screen counts as back, and a missing fade screen as lifted.
    const bool startBack = !manager->startScreen || manager->startScreen->IsShown();
    const bool curtainUp = manager->fadeScreen && manager->fadeScreen->IsShown();
    return startBack && !curtainUp;
  };
  for (int i = 0; i < kMaxFlowFrames && !over(); ++i) engine.Frame();
  return over();
}
