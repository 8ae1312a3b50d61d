#pragma once
// DemoHud: how the demo characters reach the upper HUD (its virtual stick,
// twin sticks, progress and game settings) through the screen manager. A
// scene without screens (a test of the characters alone) has no HUD: the
// stick calls then do nothing, the settings read as defaults and the sticks
// read as rest.
#include <glm/glm.hpp>

namespace Quenvo {

struct DemoHud {
  static void ActiveVirtualStick(glm::vec2 position);
  static void MoveVirtualStick(glm::vec2 position);
  static void InactiveVirtualStick();
  static void SetProgression(float progression);
  // The HUD's game settings ask for the first-person scheme.
  static bool ForceFpsCamera();
  // Axes of the first-person twin sticks, each -1..1.
  static glm::vec2 LeftStick();
  static glm::vec2 RightStick();
};

}  // namespace Quenvo
