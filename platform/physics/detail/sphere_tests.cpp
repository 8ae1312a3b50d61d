/*
 * Decides sphere contact with boxes and spheres by distance. Box tests first move the sphere's
 * centre into the box's frame, where the box is axis-aligned, while sphere pairs compare centres
 * in world space. The two touch tests treat a box as sharp-cornered at its full size, whereas
 * BulletSphereVerdict measures from the core without margin, so they can disagree near edges and
 * corners. Other shapes are handed back to the caller, through `known` or AskBullet.
 */
#include "platform/physics/detail/sphere_tests.h"

#include <utility>

namespace plat::detail {
namespace {

// Distance from a point given in the box's frame to the box.
btScalar DistanceToBox(const btVector3& local, const btVector3& half) {
  // The clamped point is the box's nearest one; a point inside clamps to itself and gives distance
  // zero.
  const btVector3 clamped(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                          btClamped(local.z(), -half.z(), half.z()));
  return (local - clamped).length();
}

// Whether the segment a-b (in the box's frame) comes within `radius` of the
// box. The squared distance along the segment is quadratic between the points
// where the segment crosses a face plane, so each piece is minimised exactly.
bool SegmentNearBox(const btVector3& a, const btVector3& b, const btVector3& half, btScalar radius) {
  const btVector3 d = b - a;
  // Room for the two ends and at most two face planes on each of three axes.
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    // Avoids dividing by a vanishing step along this axis.
    if (btFabs(d[i]) < btScalar(1e-12)) continue;
    for (const btScalar bound : {-half[i], half[i]}) {
      const btScalar t = (bound - a[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  const btScalar limit = radius * radius;
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar t0 = cuts[k], t1 = cuts[k + 1];
    // No face plane is crossed inside a piece, so its midpoint tells which side of each slab the
    // whole piece lies on.
    const btScalar mid = (t0 + t1) * btScalar(0.5);
    btScalar qa = 0, qb = 0, qc = 0;  // qa t^2 + qb t + qc
    for (int i = 0; i < 3; ++i) {
      const btScalar p = a[i] + d[i] * mid;
      // Between the two faces this axis adds nothing to the distance.
      if (p <= half[i] && p >= -half[i]) continue;
      const btScalar e = a[i] - (p > half[i] ? half[i] : -half[i]);
      qa += d[i] * d[i];
      qb += 2 * d[i] * e;
      qc += e * e;
    }
    // The parabola's lowest point, held to the piece. From (-3, 2, 0) to (3, 2, 0) against half
    // size 1, the first piece has qa 36, qb -24, qc 5, so t is 1/3 and the squared distance 1.
    // When qa is zero the distance is constant and any t serves.
    const btScalar t = qa > 0 ? btClamped(-qb / (2 * qa), t0, t1) : t0;
    if (qa * t * t + qb * t + qc <= limit) return true;
  }
  return false;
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

SphereVerdict BulletSphereVerdict(const btVector3& center, btScalar radius, const btCollisionObject& o) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& t = o.getWorldTransform();
  btScalar gap = 0;  // distance between the surfaces, negative when they overlap
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto* box = static_cast<const btBoxShape*>(shape);
      // With distance 0.6 to the core, radius 0.5 and margin 0.04, the gap is 0.06, beyond the
      // band, so Apart. A centre inside the core gives minus radius and margin, not the true
      // depth, but only the sign and the band matter here.
      gap = DistanceToBox(t.invXform(center), box->getHalfExtentsWithoutMargin()) - (radius + box->getMargin());
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      gap = (t.getOrigin() - center).length() - (radius + static_cast<const btSphereShape*>(shape)->getRadius());
      break;
    default: return SphereVerdict::AskBullet;
  }
  if (gap > kVerdictBand) return SphereVerdict::Apart;
  if (gap < -kVerdictBand) return SphereVerdict::Touching;
  return SphereVerdict::AskBullet;
}

bool SweptSphereTouches(const btVector3& a, const btVector3& b, btScalar radius, const btCollisionObject& o,
                        bool& known) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& t = o.getWorldTransform();
  known = true;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      // Both ends use the object's current transform, so the object counts as still during the
      // sweep.
      return SegmentNearBox(t.invXform(a), t.invXform(b), half, radius);
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius() + radius;
      const btVector3 ab = b - a, c = t.getOrigin();
      const btScalar len2 = ab.length2();
      // The point on the path nearest the centre, held to its ends: a path from 0 to 10 along x
      // and a centre at x 12 give 1.2, clamped to 1. A path of no length becomes a plain test at
      // `a`.
      const btScalar s = len2 > 0 ? btClamped((c - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
      return (a + ab * s - c).length2() <= r * r;
    }
    default: known = false; return false;
  }
}

}  // namespace plat::detail
