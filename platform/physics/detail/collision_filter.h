#pragma once
// Internal: which Bullet objects may touch, and how two surfaces' materials combine.
#include <memory>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/physic_material.h"

class btCollisionObject;

namespace plat::detail {

// Pairs are made only between objects on layers that collide, not within one
// body, and only where one side is a dynamic body (nothing else moves in response).
std::unique_ptr<btOverlapFilterCallback> MakePairFilter();

// Stores the material's combine modes on the object for the combine callbacks.
void StoreMaterial(btCollisionObject& object, const PhysicMaterial& material);

// Installs the material combine rules into Bullet (process-wide, idempotent).
void InstallMaterialCombiners();

}  // namespace plat::detail
