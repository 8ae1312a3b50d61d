#pragma once
// ScreensDriver: presses the screens' real controls for tests and the bot, the
// way a finger would: through the interface's hit testing, at the control's
// place on the screen, once it is there to be pressed (a button still popping
// in is waited for; a hidden or covered one is not pressed).
#include <glm/glm.hpp>
#include <string>

namespace plat {
class Engine;
class Selectable;
}  // namespace plat

struct ScreensDriver {
  // Frames waited at most for a shown control to pop in or to be uncovered.
  static constexpr int kMaxWaitFrames = 150;
  // Frames waited at most for the end-of-level flow.
  static constexpr int kMaxFlowFrames = 600;

  // False at once for a control that is not shown; otherwise after the press.
  static bool Press(plat::Engine& engine, plat::Selectable* control);
  // The first shown button of that name.
  static bool PressNamed(plat::Engine& engine, const std::string& name);
  // A tap at a normalised screen position (origin bottom-left); true when it clicked a control.
  static bool PressAt(plat::Engine& engine, glm::vec2 position);
  // Presses the end screen's collect button and runs frames until the flow is
  // over: the start screen back and the curtain lifted.
  static bool Collect(plat::Engine& engine);
  // Whether the control is the first thing under the centre of its rectangle and can react.
  static bool Reachable(plat::Selectable& control);
};
