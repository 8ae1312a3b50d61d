#pragma once
// VirtualStick: the on-screen stick that follows the finger. At rest it waits,
// half transparent, centred low on the screen; a touch brings its ring under
// the finger and the knob follows the drag, kept on the ring's edge. An
// animated hand can teach its use.
//
// Positions are in the HUD's canvas units (the screen height is 1920 on a
// 9:16 screen) from the lower-left corner of the stick's area; touch
// positions arrive normalised to 0..1.
#include <glm/glm.hpp>

namespace plat {
class Animator;
class CanvasGroup;
class Node;
class RectTransform;
}  // namespace plat

namespace Quenvo {

struct VirtualStick {
  static constexpr float kRestOpacity = 0.5f;
  static constexpr float kRestHeight = 0.275f;  // of the screen, at rest

  plat::Node* virtualStick = nullptr;                 // the root
  plat::RectTransform* virtualStickTransform = nullptr;  // the ring; its width gives the reach
  plat::CanvasGroup* canvasGroup = nullptr;
  plat::RectTransform* stickTransform = nullptr;  // the knob, relative to the ring
  plat::Animator* animator = nullptr;             // plays the hand
  plat::Node* handTuto = nullptr;

  void Init(bool showTuto);
  void ShowVirtualStick(bool show);
  void DisableAnimator();
  void ActiveStick(glm::vec2 position);
  void MoveStick(glm::vec2 position);
  void InactiveStick();

 private:
  // A normalised screen position in reference units.
  // A normalised screen position in the units of the ring's parent, from its
  // lower-left corner: the screen height is 1920 units on a 9:16 screen, and
  // the canvas's own units on any other shape.
  glm::vec2 ToUnits(glm::vec2 position) const;
  void SetOpacity(float alpha);
};

}  // namespace Quenvo
