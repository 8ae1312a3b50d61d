#pragma once
// FpsTwinSticks: the two sticks of the first-person control scheme; the
// demo player reads their axes.
namespace plat {
class Joystick;
class Node;
}  // namespace plat

namespace Quenvo {

struct FpsTwinSticks {
  plat::Node* fpsTwinSticksParent = nullptr;
  plat::Joystick* joystickL = nullptr;
  plat::Joystick* joystickR = nullptr;

  void EnableTwinSticks(bool enable);
};

}  // namespace Quenvo
