#pragma once
// ConfettiBurst: the pooled celebration effect. Each time it is spawned its
// pieces fly out from the centre, fall and fade; the pool takes it back when
// its lifetime ends.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/publisher/pooled_spawner.h"

namespace plat {
class UIImage;
}

class ConfettiBurst : public plat::Component, public plat::PoolListener {
 public:
  std::vector<plat::UIImage*> pieces;
  float speed = 1400.f;    // canvas units per second at launch
  float gravity = 2600.f;  // canvas units per second squared
  float duration = 1.2f;   // seconds of game time

  void OnSpawnedFromPool() override;

 protected:
  void Update() override;

 private:
  std::vector<glm::vec2> velocities_;
  float age_ = 0.f;
};
