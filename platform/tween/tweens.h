#pragma once
// Tweens: the factory of tweens. Each returns a handle to chain settings on
// (see tween.h). A tween bound to a node holds it weakly and dies with it,
// without running its completion. Tweens start in the next tween step, read
// their start value when their delay ends, use the default ease (OutQuad)
// unless told otherwise, and follow game time unless SetUpdate(true).
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace plat {

class Node;

struct Tweens {
  // Position: world or local, all axes or one.
  static Tween Move(Node& node, glm::vec3 worldTarget, float duration);
  static Tween LocalMove(Node& node, glm::vec3 localTarget, float duration);
  static Tween MoveY(Node& node, float worldY, float duration);
  static Tween LocalMoveY(Node& node, float localY, float duration);

  // Local scale.
  static Tween Scale(Node& node, glm::vec3 target, float duration);
  static Tween Scale(Node& node, float uniformTarget, float duration);

  // Rotation to Euler angles in degrees (world or local), or to a quaternion (shortest way).
  static Tween Rotate(Node& node, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Node& node, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Node& node, glm::quat target, float duration);
  static Tween LocalRotateQuaternion(Node& node, glm::quat target, float duration);

  // Travels to `target` (world or local) while hopping `numJumps` arcs that each rise
  // `jumpPower` above the straight path. The ease shapes the travel; the hops keep an even
  // rhythm. Ends exactly on the target.
  static Tween Jump(Node& node, glm::vec3 target, float jumpPower, int numJumps, float duration);
  static Tween LocalJump(Node& node, glm::vec3 target, float jumpPower, int numJumps, float duration);

  // Shakes the local scale by `punch` and settles back: `vibrato` more swings after the
  // first, and `elasticity` (0..1) of each swing's strength the opposite way.
  static Tween PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

  // A colour reached through a getter (read at start) and a setter. A missing getter or
  // setter makes no tween and gives a null handle.
  static Tween ColorTo(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 target,
                       float duration);
  static Tween ColorTo(Node& owner, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                       glm::vec4 target, float duration);

  // A float from `from` to `to` fed to `setter`; with an owner it dies with that node.
  // A missing setter makes no tween and gives a null handle.
  static Tween FloatTo(float from, float to, float duration, std::function<void(float)> setter, Node* owner = nullptr);

  // Calls `callback` once after `delay` seconds (of game time, or of real frame time when
  // `unscaled`). The callback is the tween's completion: OnComplete replaces it.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
  static Tween DelayedCall(Node& owner, float delay, std::function<void()> callback, bool unscaled = false);

  // Kill tweens by node, by id or all of them; each returns how many it killed.
  static int Kill(Node& node, bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);
  // Live tweens (waiting ones included) on the current engine.
  static int ActiveCount();
};

}  // namespace plat
