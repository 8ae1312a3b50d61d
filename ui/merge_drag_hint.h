#pragma once
// MergeDragHint: the merge lesson's hand, drawn as a finger dragging the
// lesson's unit onto its twin: it presses on the unit to pick up, slides to
// the other one, holds there and starts again. It follows the units on the
// screen each frame, on real time (the lesson runs with the game paused or not).
#include <glm/glm.hpp>

#include "platform/core/component.h"

class Unit;

namespace Quenvo {

class MergeDragHint : public plat::Component {
 public:
  static constexpr float kCycleSeconds = 1.8f;
  static constexpr float kPressSeconds = 0.3f;
  static constexpr float kSlideSeconds = 0.9f;
  // Where the fingertip points above a unit's feet, in world units.
  static constexpr float kPickHeight = 0.6f;

  // The two units of the lesson: the one to pick up and its twin; null when the board has no such pair.
  static bool LessonPair(Unit*& from, Unit*& to);
  // Where the hand stands at `t` seconds into a cycle, between two screen points.
  static glm::vec2 HandAt(float t, glm::vec2 from, glm::vec2 to);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float startTime_ = 0.f;
};

}  // namespace Quenvo
