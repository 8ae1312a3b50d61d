#pragma once
// BackWall: a trigger across the front of the board that takes back the
// player balls coming home (flying towards the board or sideways); balls
// on their way out pass.
#include "platform/core/component.h"

namespace plat {
class Collider;
}

class BackWall : public plat::Component {
 protected:
  void OnTriggerEnter(plat::Collider& other) override;
};
