/*
 * Moves a hand picture between two units in step with real time. LateUpdate finds the pair,
 * projects a point above each unit to the screen, asks HandAt for the place in the cycle and
 * converts it to the parent rectangle's coordinates. Nothing is cached but the start time, so
 * moved units are followed at once.
 */
#include "ui/merge_drag_hint.h"

#include <algorithm>
#include <cmath>

#include "gameplay/board/units_manager.h"
#include "gameplay/units/unit.h"
#include "platform/core/camera.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/tween/tweens.h"

namespace Quenvo {

// Takes the first other unit on the board with the same type and level. On failure `from` may
// already be set, so callers must go by the result and not by the pointers.
bool MergeDragHint::LessonPair(Unit*& from, Unit*& to) {
  from = to = nullptr;
  const UnitsManager* board = UnitsManager::Instance;
  if (!board || !board->unitToMergeTuto) return false;
  from = board->unitToMergeTuto;
  for (Unit* unit : board->unitList)
    if (unit && unit != from && unit->type == from->type && unit->level == from->level) {
      to = unit;
      return true;
    }
  return false;
}

glm::vec2 MergeDragHint::HandAt(float t, glm::vec2 from, glm::vec2 to) {
  t = std::fmod(std::max(t, 0.f), kCycleSeconds);
  if (t <= kPressSeconds) return from;
  // For t = 0.75, s is (0.75 - 0.3) / 0.9 = 0.5 and the hand is halfway. From 1.2 s on, s stays at
  // 1, which holds the hand on the twin until the cycle ends at 1.8 s.
  const float s = std::min(1.f, (t - kPressSeconds) / kSlideSeconds);
  const float eased = s * s * (3.f - 2.f * s);
  return from + (to - from) * eased;
}

void MergeDragHint::OnEnable() {
  // The hint's bobbing would fight the drag.
  plat::Tweens::Kill(node());
  startTime_ = plat::Time::unscaledTime();
  // Places the hand at once, so it does not appear where it last stood.
  LateUpdate();
}

void MergeDragHint::LateUpdate() {
  Unit* from = nullptr;
  Unit* to = nullptr;
  const plat::Camera* camera = plat::Camera::main();
  auto* rect = node().GetComponent<plat::RectTransform>();
  const plat::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
  if (!camera || !parent || !LessonPair(from, to)) return;
  const glm::vec3 lift(0.f, kPickHeight, 0.f);
  const glm::vec2 a(camera->WorldToScreenPoint(from->node().position() + lift));
  const glm::vec2 b(camera->WorldToScreenPoint(to->node().position() + lift));
  glm::vec2 local;
  if (!parent->ScreenPointToLocalPoint(HandAt(plat::Time::unscaledTime() - startTime_, a, b), local)) return;
  // The fingertip is the top of the hand's picture: the picture hangs below the point.
  const float half = rect->size().y * 0.5f;
  node().SetLocalPosition(glm::vec3(local.x, local.y - half, node().localPosition().z));
}

}  // namespace Quenvo
