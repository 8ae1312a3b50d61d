#pragma once
// Internal: the step's first move of the bodies, before contacts are solved,
// as Bullet's dynamics world makes it: each moving body damped, then placed
// where its velocities alone would carry it (its interpolation placement).
#include <btBulletDynamicsCommon.h>

namespace plat::detail {

// The same as btDiscreteDynamicsWorld::predictUnconstraintMotion over `bodies`,
// but a body with no damping skips the damping, which would multiply its
// velocities by a power of one. Bodies here never use Bullet's additional damping.
void PredictUnconstrainedMotion(btAlignedObjectArray<btRigidBody*>& bodies, btScalar timeStep);

}  // namespace plat::detail
