#pragma once
// Internal: the box about its centre that a convex shape covers as Bullet's
// convex sweep moves it from one placement to another, taking in its turn:
// what the sweep and its broadphase ray test are given.
#include <btBulletCollisionCommon.h>

namespace plat::detail {

void SweptShapeBox(const btConvexShape& shape, const btTransform& from, const btTransform& to, btVector3& min,
                   btVector3& max);
// The same box worked out step by step as the sweep itself does, for any
// placements: what SweptShapeBox's shortcut for shapes that do not turn must
// equal bit for bit.
void SweptShapeBoxInGeneral(const btConvexShape& shape, const btTransform& from, const btTransform& to, btVector3& min,
                            btVector3& max);

}  // namespace plat::detail
