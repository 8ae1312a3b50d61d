/*
 * Asks the scene's pooled spawner for the template at a position, passing this node along.
 */
#include "shell/particle_spawner.h"

#include "platform/core/node.h"

void ParticleSpawner::Spawn() { Spawn(node().position()); }

void ParticleSpawner::Spawn(const glm::vec3& position) {
  // The quaternion takes w first, so 1, 0, 0, 0 is no rotation.
  plat::PooledSpawner::Of(scene()).Spawn(particleTemplate, position, glm::quat(1.f, 0.f, 0.f, 0.f), &node());
}
