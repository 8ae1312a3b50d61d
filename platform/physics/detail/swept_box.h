#pragma once
// Internal: the box about its centre that a convex shape covers as Bullet's
// convex sweep moves it from one placement to another, taking in its turn:
// what the sweep and its broadphase ray test are given.
#include <btBulletCollisionCommon.h>

namespace plat::detail {

void SweptShapeBox(const btConvexShape& shape, const btTransform& from, const btTransform& to, btVector3& min,
                   btVector3& max);

}  // namespace plat::detail
