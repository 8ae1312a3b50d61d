#pragma once
// Multiplier: a gate of the shooting variant of a level. A ball passing it for
// the first time flies on and brings `_multiplicator` - 1 new balls with it,
// each heading forward at a random angle; all of them carry the gate's id, so
// no gate of that id splits them again.
#include <cstdint>

#include "platform/core/component.h"

namespace plat {
class Collider;
class Label;
}  // namespace plat

class Ball;

class Multiplier : public plat::Component {
 public:
  // The spread of a split ball's heading, radians from the x axis (18 to 162 degrees).
  static constexpr float kMinAngle = 0.31415927f;
  static constexpr float kMaxAngle = 2.8274333f;
  static constexpr float kSplitBallLife = 20.f;

  std::int32_t _id = 0;
  std::int32_t _multiplicator = 2;
  plat::Label* _text = nullptr;

  int Id() const { return _id; }
  void SpawnBalls(Ball& multipliedBall);

 protected:
  void Start() override;
  void OnTriggerEnter(plat::Collider& other) override;
};
