/*
 * Builds tweens by taking a record from the current engine's TweenModule, filling in the fields
 * its kind needs and returning a handle to it. The helpers do the filling, and the public
 * functions choose the kind, space, axes and owner. No target value is read here, since records
 * only describe the request until the module starts them. Killing and counting go straight to the
 * module if one exists.
 */
#include "platform/tween/tweens.h"

#include "platform/core/node.h"
#include "platform/tween/tween_module.h"

namespace plat {
namespace {

// The returned record is already live, but it is not stepped before the caller regains control, so
// callers can fill in the remaining fields after this returns.
TweenRecord& Make(TweenKind kind, Node* owner, float duration) {
  return TweenModule::Get().Create(kind, owner, duration);
}

Tween MakeMove(Node& node, glm::vec3 target, float duration, TweenKind kind, glm::bvec3 axes) {
  TweenRecord& r = Make(kind, &node, duration);
  r.target = glm::vec4(target, 0.f);
  r.axes = axes;
  return TweenModule::HandleOf(r);
}

// FastBeyond360 keeps the angles as numbers, while the other path turns them into an orientation
// and loses whole turns. From 0 to 270 degrees about one axis, the first turns 270 and the second
// goes 90 the other way; a target of 720 gives two turns or none.
Tween MakeRotate(Node& node, glm::vec3 euler, float duration, RotateMode mode, bool local) {
  if (mode == RotateMode::FastBeyond360) {
    TweenRecord& r = Make(local ? TweenKind::LocalEulerRotation : TweenKind::EulerRotation, &node, duration);
    r.target = glm::vec4(euler, 0.f);
    return TweenModule::HandleOf(r);
  }
  TweenRecord& r = Make(local ? TweenKind::LocalRotation : TweenKind::Rotation, &node, duration);
  // glm builds a quaternion from Euler angles in radians, while callers give degrees.
  r.targetRotation = glm::quat(glm::radians(euler));
  return TweenModule::HandleOf(r);
}

// The quaternion is stored as given; CaptureStart normalizes it when the tween starts.
Tween MakeQuaternion(Node& node, glm::quat target, float duration, bool local) {
  TweenRecord& r = Make(local ? TweenKind::LocalRotation : TweenKind::Rotation, &node, duration);
  r.targetRotation = target;
  return TweenModule::HandleOf(r);
}

Tween MakeJump(Node& node, glm::vec3 target, float jumpPower, int numJumps, float duration, bool local) {
  TweenRecord& r = Make(local ? TweenKind::LocalJump : TweenKind::Jump, &node, duration);
  r.target = glm::vec4(target, 0.f);
  r.jumpPower = jumpPower;
  // Zero or negative counts become a single hop.
  r.numJumps = numJumps > 0 ? numJumps : 1;
  return TweenModule::HandleOf(r);
}

Tween MakeColor(Node* owner, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 target,
                float duration) {
  // Checked before Make, so a refused call takes no slot and does not add a module to the engine.
  if (!getter || !setter) return Tween();
  TweenRecord& r = Make(TweenKind::Color, owner, duration);
  r.getColor = std::move(getter);
  r.setColor = std::move(setter);
  r.target = target;
  return TweenModule::HandleOf(r);
}

// A call has no duration: the whole wait sits in `delayLeft`, and the callback is stored as the
// completion. A delay that is negative or NaN fails the comparison and becomes 0.
Tween MakeCall(Node* owner, float delay, std::function<void()> callback, bool unscaled) {
  TweenRecord& r = Make(TweenKind::Call, owner, 0.f);
  r.delayLeft = delay > 0.f ? delay : 0.0;
  r.unscaled = unscaled;
  r.onComplete = std::move(callback);
  return TweenModule::HandleOf(r);
}

constexpr glm::bvec3 kAllAxes{true, true, true};
// With this mask the x and z of a target are never used, because CaptureStart replaces them with
// the start values and WritePosition keeps the node's current ones.
constexpr glm::bvec3 kOnlyY{false, true, false};

}  // namespace

Tween Tweens::Move(Node& node, glm::vec3 worldTarget, float duration) {
  return MakeMove(node, worldTarget, duration, TweenKind::Position, kAllAxes);
}
Tween Tweens::LocalMove(Node& node, glm::vec3 localTarget, float duration) {
  return MakeMove(node, localTarget, duration, TweenKind::LocalPosition, kAllAxes);
}
Tween Tweens::MoveY(Node& node, float worldY, float duration) {
  // The zeros only fill the vector; they do not send the node to x = 0 or z = 0, even when the
  // tween is relative.
  return MakeMove(node, {0.f, worldY, 0.f}, duration, TweenKind::Position, kOnlyY);
}
Tween Tweens::LocalMoveY(Node& node, float localY, float duration) {
  return MakeMove(node, {0.f, localY, 0.f}, duration, TweenKind::LocalPosition, kOnlyY);
}

Tween Tweens::Scale(Node& node, glm::vec3 target, float duration) {
  TweenRecord& r = Make(TweenKind::LocalScale, &node, duration);
  r.target = glm::vec4(target, 0.f);
  return TweenModule::HandleOf(r);
}
// Same as the vector form with one value on all three axes: 2 becomes (2, 2, 2).
Tween Tweens::Scale(Node& node, float uniformTarget, float duration) {
  return Scale(node, glm::vec3(uniformTarget), duration);
}

Tween Tweens::Rotate(Node& node, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
  return MakeRotate(node, eulerDegrees, duration, mode, false);
}
Tween Tweens::LocalRotate(Node& node, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
  return MakeRotate(node, eulerDegrees, duration, mode, true);
}
Tween Tweens::RotateQuaternion(Node& node, glm::quat target, float duration) {
  return MakeQuaternion(node, target, duration, false);
}
Tween Tweens::LocalRotateQuaternion(Node& node, glm::quat target, float duration) {
  return MakeQuaternion(node, target, duration, true);
}

Tween Tweens::Jump(Node& node, glm::vec3 target, float jumpPower, int numJumps, float duration) {
  return MakeJump(node, target, jumpPower, numJumps, duration, false);
}
Tween Tweens::LocalJump(Node& node, glm::vec3 target, float jumpPower, int numJumps, float duration) {
  return MakeJump(node, target, jumpPower, numJumps, duration, true);
}

Tween Tweens::PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  TweenRecord& r = Make(TweenKind::PunchScale, &node, duration);
  // For a punch, `target` holds the offset at full strength, not a scale to reach. A punch of 0.2
  // on a scale of 1 swings around 1.
  r.target = glm::vec4(punch, 0.f);
  r.vibrato = vibrato;
  r.elasticity = elasticity;
  return TweenModule::HandleOf(r);
}

// No node bounds this tween's life, so whatever the getter and setter capture by reference must
// outlive it. The overload with an owner ties it to that node.
Tween Tweens::ColorTo(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 target,
                      float duration) {
  return MakeColor(nullptr, std::move(getter), std::move(setter), target, duration);
}
Tween Tweens::ColorTo(Node& owner, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                      glm::vec4 target, float duration) {
  return MakeColor(&owner, std::move(getter), std::move(setter), target, duration);
}

Tween Tweens::FloatTo(float from, float to, float duration, std::function<void(float)> setter, Node* owner) {
  if (!setter) return Tween();
  TweenRecord& r = Make(TweenKind::Float, owner, duration);
  r.setFloat = std::move(setter);
  // The start is fixed now, unlike kinds that read theirs from the target when they start, because
  // a setter alone offers nothing to read back.
  r.from = glm::vec4(from, 0.f, 0.f, 0.f);
  r.target = glm::vec4(to, 0.f, 0.f, 0.f);
  return TweenModule::HandleOf(r);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
  return MakeCall(nullptr, delay, std::move(callback), unscaled);
}
// With an owner, the callback is dropped without running if the node goes away first.
Tween Tweens::DelayedCall(Node& owner, float delay, std::function<void()> callback, bool unscaled) {
  return MakeCall(&owner, delay, std::move(callback), unscaled);
}

// Find is used rather than Get, so killing before any tween exists returns 0 and does not add a
// module. The other kill functions and ActiveCount do the same.
int Tweens::Kill(Node& node, bool complete) {
  TweenModule* m = TweenModule::Find();
  return m ? m->KillNode(node, complete) : 0;
}
int Tweens::Kill(std::string_view id, bool complete) {
  TweenModule* m = TweenModule::Find();
  return m ? m->KillId(id, complete) : 0;
}
int Tweens::KillAll(bool complete) {
  TweenModule* m = TweenModule::Find();
  return m ? m->KillAll(complete) : 0;
}
int Tweens::ActiveCount() {
  TweenModule* m = TweenModule::Find();
  return m ? m->CountActive() : 0;
}

}  // namespace plat
