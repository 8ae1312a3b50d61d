#include "platform/physics/detail/sphere_tests.h"

namespace plat::detail {
namespace {

// Distance from a point given in the box's frame to the box.
btScalar DistanceToBox(const btVector3& local, const btVector3& half) {
  const btVector3 clamped(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                          btClamped(local.z(), -half.z(), half.z()));
  return (local - clamped).length();
}

}  // namespace

bool SphereTouches(const btVector3& center, btScalar radius, const btCollisionObject& o, bool& known) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& t = o.getWorldTransform();
  known = true;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return DistanceToBox(t.invXform(center), half) <= radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      return (t.getOrigin() - center).length2() <= (r + radius) * (r + radius);
    }
    default: known = false; return false;
  }
}

bool SweptSphereTouches(const btVector3& a, const btVector3& b, btScalar radius, const btCollisionObject& o,
                        bool& known) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& t = o.getWorldTransform();
  known = true;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      const btVector3 la = t.invXform(a), lb = t.invXform(b);
      // The distance to a convex set is convex along a line: narrow in on its minimum.
      btScalar lo = 0, hi = 1;
      for (int i = 0; i < 40 && hi - lo > btScalar(1e-5); ++i) {
        const btScalar m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (DistanceToBox(la.lerp(lb, m1), half) < DistanceToBox(la.lerp(lb, m2), half))
          hi = m2;
        else
          lo = m1;
      }
      return DistanceToBox(la.lerp(lb, (lo + hi) / 2), half) <= radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius() + radius;
      const btVector3 ab = b - a, c = t.getOrigin();
      const btScalar len2 = ab.length2();
      const btScalar s = len2 > 0 ? btClamped((c - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
      return (a + ab * s - c).length2() <= r * r;
    }
    default: known = false; return false;
  }
}

}  // namespace plat::detail
