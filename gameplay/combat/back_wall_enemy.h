#pragma once
// BackWallEnemy: a trigger behind the board that removes the enemy balls
// that missed every unit.
#include "platform/core/component.h"

namespace plat {
class Collider;
}

class BackWallEnemy : public plat::Component {
 protected:
  void OnTriggerEnter(plat::Collider& other) override;
};
