#include "platform/physics/detail/unconstrained_motion.h"

namespace plat::detail {

void PredictUnconstrainedMotion(btAlignedObjectArray<btRigidBody*>& bodies, btScalar timeStep) {
  for (int i = 0; i < bodies.size(); ++i) {
    btRigidBody* body = bodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    // Damping multiplies by (1 - damping) to the power of the step: by
    // exactly 1 when there is none, which leaves every velocity as it is.
    if (body->getLinearDamping() != btScalar(0) || body->getAngularDamping() != btScalar(0))
      body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

}  // namespace plat::detail
