// Capsule character motion: push out of anything the capsule starts inside,
// then sweep along the motion, stop at the first surface and slide the rest of
// the motion along it, a few times over. The sweep uses the capsule grown by
// the skin width, so the gap to a surface is the skin whatever the angle of
// approach.
#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/layer_table.h"

namespace plat::detail {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;

// Shared by the sweep and the penetration test, so both agree on what is an obstacle. Without the
// self test the capsule would run into its own collision object.
bool MayTouch(const btCollisionObject* self, int layer, const btCollisionObject* other) {
  if (other == self) return false;
  const WorldObject* w = WorldState::TagOf(other);
  if (!w) return false;
  if (w->kind == ObjectKind::Body && !w->body->solid) return false;
  return LayerTable::Instance().Collides(layer, WorldState::LayerOfObject(*w));
}

struct CharacterSweep final : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  int layer;
  btVector3 direction;
  int child = -1;

  CharacterSweep(const btCollisionObject* s, int l, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), layer(l), direction((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayTouch(self, layer, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces the capsule is moving away from or along do not stop it.
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    // For a compound shape Bullet passes the child's index in m_triangleIndex. It is kept with the
    // closest hit so that ColliderAt can tell which collider of a body was struck; -1 means no
    // child.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// The deepest penetration of the character into anything solid.
struct Penetration final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  int layer;
  btScalar depth = 0;
  btVector3 push{0, 0, 0};

  Penetration(const btCollisionObject* s, int l) : self(s), layer(l) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayTouch(self, layer, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet reports overlap as a negative distance, so starting from a depth of 0 ignores mere
    // proximity and keeps the deepest overlap.
    const btScalar d = cp.getDistance();
    if (d < depth) {
      depth = d;
      // Bullet's normal points from the second object to the first.
      push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

}  // namespace

// Works on a local capsule centre: overlaps are resolved first, then the motion is swept and slid,
// and the node is written once at the end. A hit handler therefore still sees the node where it
// stood before the move. When alive comes back false, the caller must not touch the controller.
int WorldState::MoveCharacter(CharacterController& cc, const glm::vec3& motion, bool& alive) {
  alive = true;
  Flush();
  ColliderProxy* p = cc.proxy_;
  Node& node = cc.node();
  // With no collision object there is nothing to sweep, so the node takes the whole motion and no
  // contact is reported.
  if (!p || !p->object) {
    node.Translate(motion);
    return CollisionFlags::None;
  }
  // Copied now because the proxy may be gone once a handler has run; a changed generation shows
  // that the slot no longer belongs to this controller.
  const std::uint32_t slot = p->slot, gen = generations_[slot];
  btCollisionObject& self = *p->object;
  const auto* capsule = static_cast<const btCapsuleShape*>(p->shape.get());
  const float skin = std::max(cc.skinWidth, 1e-3f);
  // Bullet's capsule height leaves out the caps, so growing the radius alone thickens it evenly.
  // Radius 0.5, half height 0.5 and skin 0.08 give radius 0.58 and a tip-to-tip height of 2.16
  // instead of 2.
  const btCapsuleShape swept(capsule->getRadius() + skin, 2.f * capsule->getHalfHeight());
  const int layer = node.layer();
  // The sweep follows the capsule's centre, not the node's origin; this offset converts between
  // them and is taken off again when the node is placed.
  const glm::vec3 offset = node.TransformPoint(cc.center) - node.position();
  const glm::vec3 start = node.position() + offset;
  glm::vec3 pos = start;
  const btQuaternion upright = btQuaternion::getIdentity();

  for (int i = 0; i < kDepenetrationIterations; ++i) {
    self.setWorldTransform(btTransform(upright, ToBt(pos)));
    Penetration pen(&self, layer);
    dynamics_->contactTest(&self, pen);
    // Each pass resolves only the deepest overlap, hence the repeats. Overlap under 0.0001 is
    // tolerated; one of 0.05 pushes the capsule 0.0501 along the normal.
    if (pen.depth > -1e-4f) break;
    pos += ToGlm(pen.push) * (-pen.depth + 1e-4f);
  }

  // A limit of 45 degrees gives about 0.707: a surface whose normal has y = 0.8 counts as ground,
  // while y = 0.6 counts as a side.
  const float groundCos = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.f, 90.f)));
  int flags = CollisionFlags::None;
  glm::vec3 remaining = motion;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float len = glm::length(remaining);
    // Leaves before the division by len and before CharacterSweep normalizes its direction, both
    // of which need a nonzero length.
    if (len < 1e-6f) break;
    const glm::vec3 dir = remaining / len;
    const btVector3 from = ToBt(pos), to = ToBt(pos + remaining);
    CharacterSweep sweep(&self, layer, from, to);
    dynamics_->convexSweepTest(&swept, btTransform(upright, from), btTransform(upright, to), sweep);
    if (!sweep.hasHit()) {
      pos += remaining;
      break;
    }
    const float travel = sweep.m_closestHitFraction * len;
    pos += dir * travel;
    const glm::vec3 normal = glm::normalize(ToGlm(sweep.m_hitNormalWorld));
    if (normal.y >= groundCos)
      flags |= CollisionFlags::Below;
    else if (normal.y <= -0.7f)
      flags |= CollisionFlags::Above;
    else
      flags |= CollisionFlags::Sides;

    if (cc.onColliderHit) {
      ControllerColliderHit hit;
      const ColliderProxy* other = ColliderAt(sweep.m_hitCollisionObject, sweep.child);
      hit.collider = other ? other->collider : nullptr;
      hit.point = ToGlm(sweep.m_hitPointWorld);
      hit.normal = normal;
      hit.moveDirection = dir;
      hit.moveLength = len - travel;
      cc.onColliderHit(hit);
      // The handler may have disabled or destroyed the controller.
      if (generations_[slot] != gen) {
        alive = false;
        return flags;
      }
      if (!slots_[slot]->object) return flags;
    }
    remaining = dir * (len - travel);
    // Removes the part that points into the surface. With (0.8, -0.6, 0) left over a floor with
    // normal (0, 1, 0), the dot product is -0.6 and (0.8, 0, 0) remains for the next pass.
    remaining -= normal * glm::dot(remaining, normal);
  }

  node.SetPosition(pos - offset);
  PlaceOwnObject(*p);
  // Refreshes the broadphase box at once, so queries made before the next step look for the
  // capsule in its new place.
  dynamics_->updateSingleAabb(&self);
  if (p->follower != kNoIndex) followers_[p->follower].version = node.transformVersion();
  return flags;
}

}  // namespace plat::detail
