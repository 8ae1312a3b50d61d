#pragma once
// Internal to the tween engine: the state of one tween slot. The module owns
// records and reuses them; handles find them by index and generation.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace plat {

class Node;

enum class TweenKind : std::uint8_t {
  Position,            // world position, on the axes in `axes`
  LocalPosition,       // local position, on the axes in `axes`
  LocalScale,
  Rotation,            // world rotation, shortest way
  LocalRotation,       // local rotation, shortest way
  EulerRotation,       // world Euler angles, interpolated as given
  LocalEulerRotation,  // local Euler angles, interpolated as given
  Jump,                // world position with hops
  LocalJump,           // local position with hops
  PunchScale,          // local scale shaken around its start value
  Color,               // a getter/setter pair of vec4
  Float,               // a setter fed from a given start value
  Call,                // nothing to drive: a timer that ends in OnComplete
};

enum class TweenState : std::uint8_t {
  Free,       // in the free list
  Alive,      // stepping
  Dead,       // killed or finished, waiting for a safe moment to be released
  Releasing,  // its callbacks are being destroyed
};

struct TweenRecord {
  // Bookkeeping.
  std::uint32_t index = 0;
  std::uint32_t generation = 1;
  TweenState state = TweenState::Free;
  std::uint64_t serial = 0;  // creation order
  bool finishing = false;    // inside its own completion; a second Kill must not re-enter

  // Target.
  TweenKind kind = TweenKind::Call;
  Node* node = nullptr;  // valid while nodeToken has not expired
  std::weak_ptr<void> nodeToken;
  bool boundToNode = false;
  glm::bvec3 axes{true};

  // Settings.
  Ease ease = kDefaultEase;
  float easeParameter = 0.f;
  float easePeriod = 0.f;
  bool useCurve = false;
  AnimationCurve curve;
  float durationOrSpeed = 0.f;
  bool speedBased = false;
  bool unscaled = false;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool paused = false;
  std::string id;

  // Values. `target` is what the caller asked for; `from` and `to` are settled at start.
  glm::vec4 target{0.f};
  glm::quat targetRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec4 from{0.f};
  glm::vec4 to{0.f};
  glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat toRotation{1.f, 0.f, 0.f, 0.f};
  float jumpPower = 0.f;
  int numJumps = 1;
  int vibrato = 10;
  float elasticity = 1.f;

  // Callbacks.
  std::function<void()> onComplete;
  std::function<glm::vec4()> getColor;
  std::function<void(glm::vec4)> setColor;
  std::function<void(float)> setFloat;

  // Progress, in seconds (double: long loops and many small frames keep their sum).
  bool started = false;
  double delayLeft = 0.0;
  double position = 0.0;
  double duration = 0.0;
};

}  // namespace plat
