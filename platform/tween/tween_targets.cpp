/*
 * Turns a tween's progress into values on its target. CaptureStart has to run first: it reads the
 * target's present value and settles `from` and `to`, or their rotation counterparts.
 * TravelDistance measures the gap between those ends, and ApplyProgress interpolates between them
 * and writes the result back. Node kinds use `t.node` without checking it, so the node must still
 * exist at each call.
 */
#include "platform/tween/tween_targets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/node.h"

namespace plat {
namespace {

glm::vec3 ReadPosition(const TweenRecord& t) {
  const bool local = t.kind == TweenKind::LocalPosition || t.kind == TweenKind::LocalJump;
  return local ? t.node->localPosition() : t.node->position();
}

// Writes only the driven axes. With y alone driven to 5 on a node now at (3, 1, 2), the node is
// set to (3, 5, 2).
void WritePosition(const TweenRecord& t, const glm::vec3& value, bool local) {
  glm::vec3 p = value;
  if (!glm::all(t.axes)) {
    // Axes the tween does not drive keep whatever they are now (another tween may move them).
    const glm::vec3 now = local ? t.node->localPosition() : t.node->position();
    for (int a = 0; a < 3; ++a)
      if (!t.axes[a]) p[a] = now[a];
  }
  if (local)
    t.node->SetLocalPosition(p);
  else
    t.node->SetPosition(p);
}

// The dot of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: a dot of 0.7071 gives 45, so 90 degrees. abs treats q and -q as one orientation, and
// min stops rounding above 1 from making acos return NaN.
float AngleBetweenDegrees(const glm::quat& a, const glm::quat& b) {
  const float d = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.f * std::acos(d));
}

// The exact ends skip slerp, so rounding cannot leave the final rotation slightly off.
glm::quat RotationAt(const TweenRecord& t, float eased) {
  if (eased == 0.f) return t.fromRotation;
  if (eased == 1.f) return t.toRotation;
  return glm::normalize(glm::slerp(t.fromRotation, t.toRotation, eased));
}

// Eased values outside 0..1, as an overshooting curve gives, extrapolate past the ends instead of
// being clamped.
glm::vec4 ValueAt(const TweenRecord& t, float eased) {
  if (eased == 0.f) return t.from;
  if (eased == 1.f) return t.to;
  return glm::mix(t.from, t.to, eased);
}

// Height of the hops over a straight path: numJumps parabolas, each peaking at jumpPower.
float HopHeight(const TweenRecord& t, float linear) {
  if (linear <= 0.f || linear >= 1.f) return 0.f;
  const float hops = linear * static_cast<float>(std::max(1, t.numJumps));
  const float phase = hops - std::floor(hops);
  // The factor 4 scales the parabola's peak to 1. With two hops at linear 0.25, phase is 0.5 and 4
  // * 0.5 * 0.5 = 1, so the height is exactly jumpPower.
  return t.jumpPower * 4.f * phase * (1.f - phase);
}

}  // namespace

float PunchWave(float t, int vibrato, float elasticity) {
  if (t <= 0.f || t >= 1.f) return 0.f;
  // Each swing is half a sine period. A vibrato of 10 gives 11 swings: t = 1/22 is the first peak,
  // and t = 3/22 the first trough, where strength 19/22 and elasticity 0.5 give about -0.43. A
  // negative vibrato counts as 0, leaving one swing that never goes the opposite way.
  const float swings = static_cast<float>(std::max(0, vibrato) + 1);
  const float wave = std::sin(swings * std::numbers::pi_v<float> * t);
  const float strength = 1.f - t;
  return wave >= 0.f ? wave * strength : wave * strength * std::clamp(elasticity, 0.f, 1.f);
}

void CaptureStart(TweenRecord& t) {
  switch (t.kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
      const glm::vec3 start = ReadPosition(t);
      // Undriven axes end where they start, so they add nothing to TravelDistance: moving only y
      // from (3, 1, 2) to 5 covers 4 units.
      glm::vec3 end = t.relative ? start + glm::vec3(t.target) : glm::vec3(t.target);
      for (int a = 0; a < 3; ++a)
        if (!t.axes[a]) end[a] = start[a];
      t.from = glm::vec4(start, 0.f);
      t.to = glm::vec4(end, 0.f);
      break;
    }
    case TweenKind::LocalScale: {
      const glm::vec3 start = t.node->localScale();
      t.from = glm::vec4(start, 0.f);
      t.to = glm::vec4(t.relative ? start + glm::vec3(t.target) : glm::vec3(t.target), 0.f);
      break;
    }
    case TweenKind::PunchScale:
      t.from = glm::vec4(t.node->localScale(), 0.f);
      t.to = t.from;  // a punch comes back to where it started
      break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      t.fromRotation = t.kind == TweenKind::Rotation ? t.node->rotation() : t.node->localRotation();
      // A relative rotation turns further about the node's own axes.
      t.toRotation = glm::normalize(t.relative ? t.fromRotation * t.targetRotation : t.targetRotation);
      // The two signs of a quaternion are one orientation; pick the near one so the end is exact
      // and the path short.
      if (glm::dot(t.fromRotation, t.toRotation) < 0.f) t.toRotation = -t.toRotation;
      break;
    }
    // Angles stay plain numbers with no wrapping, so 0 to 720 passes through two full turns.
    case TweenKind::EulerRotation:
    case TweenKind::LocalEulerRotation: {
      const glm::vec3 start =
          t.kind == TweenKind::EulerRotation ? t.node->eulerAngles() : t.node->localEulerAngles();
      t.from = glm::vec4(start, 0.f);
      t.to = glm::vec4(t.relative ? start + glm::vec3(t.target) : glm::vec3(t.target), 0.f);
      break;
    }
    case TweenKind::Color:
      t.from = t.getColor ? t.getColor() : t.target;
      t.to = t.relative ? t.from + t.target : t.target;
      break;
    // A relative float adds its target to the given start: from 2 with target 3 ends at 5.
    case TweenKind::Float:
      // The start was given at creation (kept in from.x).
      t.to = glm::vec4(t.relative ? t.from.x + t.target.x : t.target.x, 0.f, 0.f, 0.f);
      break;
    case TweenKind::Call:
      break;
  }
}

float TravelDistance(const TweenRecord& t) {
  switch (t.kind) {
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
      return AngleBetweenDegrees(t.fromRotation, t.toRotation);
    // A punch has equal ends, so their distance would be 0; the negative value marks it as having
    // no distance at all.
    case TweenKind::PunchScale:
    case TweenKind::Call:
      return -1.f;
    default:
      return glm::length(t.to - t.from);
  }
}

void ApplyProgress(TweenRecord& t, float eased, float linear) {
  switch (t.kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition:
      WritePosition(t, glm::vec3(ValueAt(t, eased)), t.kind == TweenKind::LocalPosition);
      break;
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
      glm::vec3 p = glm::vec3(ValueAt(t, eased));
      // The hop is added after easing, so the ease bends the travel without changing when the hops
      // land.
      p.y += HopHeight(t, linear);
      WritePosition(t, p, t.kind == TweenKind::LocalJump);
      break;
    }
    case TweenKind::LocalScale:
      t.node->SetLocalScale(glm::vec3(ValueAt(t, eased)));
      break;
    case TweenKind::PunchScale: {
      // The wave follows eased time, so the ease also shifts the swings. The offset is added to
      // the captured scale, not the current one, so it cannot build up over frames: start 1, punch
      // 0.2 and wave 0.5 give 1.1.
      const float wave = PunchWave(eased, t.vibrato, t.elasticity);
      t.node->SetLocalScale(glm::vec3(t.from) + glm::vec3(t.target) * wave);
      break;
    }
    case TweenKind::Rotation:
      t.node->SetRotation(RotationAt(t, eased));
      break;
    case TweenKind::LocalRotation:
      t.node->SetLocalRotation(RotationAt(t, eased));
      break;
    case TweenKind::EulerRotation:
      t.node->SetEulerAngles(glm::vec3(ValueAt(t, eased)));
      break;
    case TweenKind::LocalEulerRotation:
      t.node->SetLocalEulerAngles(glm::vec3(ValueAt(t, eased)));
      break;
    case TweenKind::Color:
      if (t.setColor) t.setColor(ValueAt(t, eased));
      break;
    case TweenKind::Float:
      if (t.setFloat) t.setFloat(ValueAt(t, eased).x);
      break;
    case TweenKind::Call:
      break;
  }
}

}  // namespace plat
