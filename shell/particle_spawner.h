#pragma once
// ParticleSpawner: spawns a pooled particle effect under this object, bound to
// buttons and events in the scene data.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/publisher/pooled_spawner.h"

class ParticleSpawner : public plat::Component {
 public:
  plat::PoolableTemplate particleTemplate;

  // At this object's position.
  void Spawn();
  void Spawn(const glm::vec3& position);
};
