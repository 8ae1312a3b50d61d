#pragma once
// Coin: a physical 3D coin thrown into the level. It jumps and spins when
// thrown, and later flies to a point of the view, adding one to the wallet
// counter as it arrives.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/tween/animation_curve.h"

namespace plat {
class Collider;
class RigidBody;
}  // namespace plat

namespace Quenvo {

class Coin : public plat::Component {
 public:
  plat::RigidBody* rb = nullptr;     // taken from the coin's node when not set
  plat::Collider* coll = nullptr;    // likewise
  plat::AnimationCurve movementCurve;  // the flight itself is linear
  plat::AnimationCurve scaleCurve;     // scale factor over the flight's normalised time

  // A random orientation and an impulse one unit below the centre: the coin jumps up and spins.
  void AddForce(glm::vec3 force);
  void LerpToAndDestroy(glm::vec3 position, float time);
  // Game time; on arrival the counter goes up by one and the coin is destroyed.
  plat::Routine LerpAndDestroy(glm::vec3 position, float time);

  // A uniformly random orientation.
  static glm::quat RandomRotation();

 protected:
  void Awake() override;
};

}  // namespace Quenvo
