#include "platform/physics/detail/swept_box.h"

#include <LinearMath/btTransformUtil.h>

#include <cmath>

namespace plat::detail {
namespace {

bool IsIdentity(const btMatrix3x3& m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (m[i][j] != btScalar(i == j ? 1 : 0)) return false;
  return true;
}

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

}  // namespace

void SweptShapeBox(const btConvexShape& shape, const btTransform& from, const btTransform& to, btVector3& min,
                   btVector3& max) {
  if (IsIdentity(from.getBasis()) && IsIdentity(to.getBasis())) {
    // A shape that does not turn (a ball with its rotation frozen): the
    // sweep's turn comes out exactly zero, its rotation the identity, and the
    // motion it adds to the shape's own box is zero, added as the general
    // path adds it. A box that is not finite takes that path.
    shape.getAabb(btTransform::getIdentity(), min, max);
    if (Finite(min) && Finite(max)) {
      const btScalar none(0);
      min = btVector3(min.x() + none, min.y() + none, min.z() + none) - btVector3(none, none, none);
      max = btVector3(max.x(), max.y(), max.z()) + btVector3(none, none, none);
      return;
    }
  }
  SweptShapeBoxInGeneral(shape, from, to, min, max);
}

void SweptShapeBoxInGeneral(const btConvexShape& shape, const btTransform& from, const btTransform& to, btVector3& min,
                            btVector3& max) {
  btVector3 linVel, angVel;
  btTransformUtil::calculateVelocity(from, to, 1.0f, linVel, angVel);
  btTransform r;
  r.setIdentity();
  r.setRotation(from.getRotation());
  shape.calculateTemporalAabb(r, btVector3(0, 0, 0), angVel, 1.0f, min, max);
}

}  // namespace plat::detail
