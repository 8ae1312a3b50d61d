// The physics step: push moved nodes into Bullet, advance, write dynamic bodies
// back, and collect the step's touches and trigger overlaps for delivery.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cstring>

#include "platform/core/node.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/sphere_tests.h"
#include "platform/physics/detail/sorted_leaves.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/layer_table.h"

namespace plat::detail {
namespace {

// Contact points farther apart than this are kept by Bullet for stability but
// are not a touch yet.
constexpr float kTouchDistance = 0.01f;

// How many steps of its last move a riding trigger's filed box reaches ahead.
constexpr btScalar kFiledStepsAhead = 2;

// A point counts as touching when it is within the touch distance, or when the
// solver pushed on it: a body that stops just short of a wall still bounces
// off it inside Bullet's contact threshold, and the game must hear of it.
bool IsTouching(const btManifoldPoint& p) { return p.getDistance() <= kTouchDistance || p.getAppliedImpulse() > 0; }

btTransform NodePlacement(const Node& n) { return ToBt(n.position(), n.rotation()); }

bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::memcmp(&a[i][j], &b[i][j], sizeof(btScalar)) != 0) return false;
  return true;
}

const btCollisionObject* ObjectOf(const btDbvtNode& leaf) { return static_cast<const btCollisionObject*>(leaf.data); }

// The object of a leaf of a broadphase's tree, whose leaves hold proxies.
const btCollisionObject* ObjectOfProxyLeaf(const btDbvtNode& leaf) {
  return static_cast<const btCollisionObject*>(static_cast<const btDbvtProxy*>(leaf.data)->m_clientObject);
}

bool LayersMeet(const ColliderProxy& a, const ColliderProxy& b) {
  return LayerTable::Instance().Collides(WorldState::LayerOf(a), WorldState::LayerOf(b));
}

}  // namespace

// Every overlap between one probing object (a body, a trigger riding on a
// body, a character) and the triggers, or for a riding trigger anything solid.
struct TriggerProbe final : btCollisionWorld::ContactResultCallback {
  WorldState& world;
  const btCollisionObject* probe = nullptr;
  const BodyProxy* ownBody = nullptr;

  explicit TriggerProbe(WorldState& w) : world(w) {}

  void Reset(const btCollisionObject* o, const BodyProxy* body) {
    probe = o;
    ownBody = body;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == probe) return false;
    const WorldObject* w = WorldState::TagOf(other);
    if (!w) return false;
    if (ownBody && w->body == ownBody) return false;
    if (w->kind == ObjectKind::Body && !w->body->solid) return false;
    return true;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int /*index0*/,
                           const btCollisionObjectWrapper* w1, int /*part1*/, int /*index1*/) override {
    // Bullet also reports near misses within its contact margin.
    if (cp.getDistance() > 0.f) return 0;
    const bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* mine = probeFirst ? w0 : w1;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    ColliderProxy* a = WorldState::ColliderAt(probe, mine->m_index);
    ColliderProxy* b = WorldState::ColliderAt(other->getCollisionObject(), other->m_index);
    if (!a || !b || a == b || !(a->builtAsTrigger || b->builtAsTrigger)) return 0;
    if (!LayersMeet(*a, *b)) return 0;
    world.tracker_.AddOverlap(MakePairKey(a->slot, b->slot));
    return 0;
  }
};

// Every trigger a fast body's part passes through along its step.
struct TriggerSweep final : btCollisionWorld::ConvexResultCallback {
  WorldState& world;
  const ColliderProxy* part = nullptr;

  explicit TriggerSweep(WorldState& w) : world(w) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const WorldObject* w = WorldState::TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return w && w->kind == ObjectKind::Trigger && w->body != part->body;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool /*normalInWorldSpace*/) override {
    // Keeping the closest fraction at 1 makes Bullet report every hit along the path.
    ColliderProxy* trigger = WorldState::ColliderAt(r.m_hitCollisionObject, -1);
    if (trigger && LayersMeet(*part, *trigger)) world.tracker_.AddCrossing(MakePairKey(part->slot, trigger->slot));
    return m_closestHitFraction;
  }
};

void WorldState::Prepare(bool statics) {
  Flush();
  if (statics) SyncFollowers();
  for (auto& owned : bodies_) {
    BodyProxy& b = *owned;
    if (!b.inWorld) continue;
    RigidBody& rb = *b.body;
    if (rb.mass != b.mass || rb.useGravity != b.useGravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
        rb.constraints != b.constraints)
      ApplyBodyFlags(b);
    if (const int layer = LayerOfObject(b.tag); layer != b.layer) {
      b.layer = layer;
      dynamics_->refreshBroadphaseProxy(b.rigid.get());
    }
    const Node& n = rb.node();
    if (n.transformVersion() == b.syncedVersion) continue;
    btRigidBody& r = *b.rigid;
    r.setWorldTransform(NodePlacement(n));
    if (!r.isKinematicObject()) {
      // Placed by game code: a jump, with nothing to sweep across.
      r.setInterpolationWorldTransform(r.getWorldTransform());
      r.activate(true);
    }
    dynamics_->updateSingleAabb(&r);
    b.syncedVersion = n.transformVersion();
  }
  if (!statics) {
    // Characters are followers; a query still wants them where they stand now.
    for (ColliderProxy* c : characters_) {
      Follower& f = followers_[c->follower];
      if (f.node->transformVersion() == f.version) continue;
      f.version = f.node->transformVersion();
      PlaceOwnObject(*c);
      dynamics_->updateSingleAabb(c->object.get());
    }
  }
}

void WorldState::SyncFollowers() {
  for (std::size_t i = 0; i < followers_.size(); ++i) {
    Follower& f = followers_[i];
    // A collider moved to another layer is filed again, moved or not.
    TriggerIndex& index = f.proxy->builtAsTrigger ? triggerIndex_ : staticIndex_;
    if (f.proxy->indexLeaf && f.node->layer() != f.proxy->indexLayer) index.Refile(*f.proxy);
    const std::uint64_t v = f.node->transformVersion();
    if (v == f.version) continue;
    f.version = v;
    ColliderProxy& p = *f.proxy;
    if (f.node->lossyScale() != p.builtScale) {
      rescaled_.push_back(p.collider);  // the shape itself changes: rebuilt after this loop
      continue;
    }
    PlaceOwnObject(p);
    p.world->updateSingleAabb(p.object.get());
    if (p.indexLeaf) index.Move(p);  // filed under its current layer just above
  }
  if (rescaled_.empty()) return;
  for (Collider* c : rescaled_) RefreshCollider(*c);
  rescaled_.clear();
  Flush();
}

void WorldState::Step(float dt) {
  Prepare(true);
  for (auto& owned : bodies_) {
    BodyProxy& b = *owned;
    if (!b.inWorld) continue;
    btRigidBody& r = *b.rigid;
    if (r.isKinematicObject() && (b.hasTargetPosition || b.hasTargetRotation)) {
      btTransform t = r.getWorldTransform();
      if (b.hasTargetPosition) t.setOrigin(ToBt(b.targetPosition));
      if (b.hasTargetRotation) t.setRotation(ToBt(b.targetRotation));
      r.setWorldTransform(t);
      dynamics_->updateSingleAabb(&r);
    }
    b.preStep = r.getWorldTransform();
  }

  dynamics_->stepSimulation(dt, 0, dt);
  ++steps_;

  WriteBackBodies();
  tracker_.BeginStep();
  CollectTouches();
  CollectTriggers();
  tracker_.Diff(generations_);
  Dispatch();
}

void WorldState::WriteBackBodies() {
  for (auto& owned : bodies_) {
    BodyProxy& b = *owned;
    if (!b.inWorld) continue;
    btRigidBody& r = *b.rigid;
    Node& n = b.body->node();
    const bool moved = !r.isKinematicObject() && r.isActive();
    const bool targeted = r.isKinematicObject() && (b.hasTargetPosition || b.hasTargetRotation);
    if (moved || targeted) WriteBack(b, r.getWorldTransform(), n);
    b.hasTargetPosition = b.hasTargetRotation = false;
    if (b.triggers.empty()) continue;
    // A box filed anew reaches as far as this step's move would carry it in
    // the next few. The probes take the index's colliders only as candidates
    // and test a sphere or a box exactly, so a longer box costs a test, never
    // an answer; another shape sends a fast ball's sweep to Bullet's general
    // test, so its box stays as tight as before.
    const btVector3 ahead = (r.getWorldTransform().getOrigin() - b.preStep.getOrigin()) * kFiledStepsAhead;
    for (ColliderProxy* t : b.triggers) {
      PlaceOwnObject(*t);
      triggers_->updateSingleAabb(t->object.get());
      const int shape = t->shape->getShapeType();
      const bool exact = shape == SPHERE_SHAPE_PROXYTYPE || shape == BOX_SHAPE_PROXYTYPE;
      triggerIndex_.Update(*t, true, exact ? ahead : btVector3(0, 0, 0));
    }
  }
}

void WorldState::WriteBack(BodyProxy& b, const btTransform& t, Node& n) {
  // What SetPosition and SetRotation do, with the parent's inverse and the
  // rotation kept from the last write while nothing else has moved the node or
  // its parents since: a parent that moves, or a new parent, moves the node too.
  const bool untouched = b.written && n.transformVersion() == b.writtenVersion;
  const glm::vec3 position = ToGlm(t.getOrigin());
  if (Node* parent = n.parent()) {
    if (!untouched) b.parentInverse = parent->worldToLocal();
    n.SetLocalPosition(glm::vec3(b.parentInverse * glm::vec4(position, 1.f)));
  } else {
    n.SetLocalPosition(position);
  }
  // The same basis gives the same rotation, which gives the node the local
  // rotation it already has.
  if (!untouched || !SameBits(t.getBasis(), b.writtenBasis)) {
    n.SetRotation(ToGlm(t.getRotation()));
    b.writtenBasis = t.getBasis();
  }
  b.written = true;
  b.writtenVersion = b.syncedVersion = n.transformVersion();
}

void WorldState::CollectTouches() {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    const WorldObject* wa = TagOf(a);
    const WorldObject* wb = TagOf(b);
    if (!wa || !wb) continue;
    ColliderProxy* mainA = ColliderAt(a, -1);
    ColliderProxy* mainB = ColliderAt(b, -1);
    if (!mainA || !mainB || mainA == mainB) continue;

    int first = -1;
    for (int k = 0; k < count && first < 0; ++k)
      if (IsTouching(m->getContactPoint(k))) first = k;
    if (first < 0) continue;

    const bool aLow = mainA->slot < mainB->slot;
    const btManifoldPoint& fp = m->getContactPoint(first);
    ColliderProxy* touchedA = ColliderAt(a, fp.m_index0);
    ColliderProxy* touchedB = ColliderAt(b, fp.m_index1);
    if (!touchedA || !touchedB) continue;

    TouchRecord& t = tracker_.AddTouch();
    t.key = MakePairKey(mainA->slot, mainB->slot);
    t.touchedLow = (aLow ? touchedA : touchedB)->slot;
    t.touchedHigh = (aLow ? touchedB : touchedA)->slot;
    t.touchedLowGen = generations_[t.touchedLow];
    t.touchedHighGen = generations_[t.touchedHigh];
    const auto velocity = [](const btCollisionObject* o) {
      const btRigidBody* r = btRigidBody::upcast(o);
      return r ? ToGlm(r->getLinearVelocity()) : glm::vec3(0.f);
    };
    t.velocityLow = aLow ? velocity(a) : velocity(b);
    t.velocityHigh = aLow ? velocity(b) : velocity(a);
    t.pointCount = 0;
    for (int k = first; k < count && t.pointCount < Collision::kMaxContacts; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (!IsTouching(p)) continue;
      // Bullet's normal points from B to A.
      const glm::vec3 towardsA = ToGlm(p.m_normalWorldOnB);
      ContactPoint& cp = t.points[t.pointCount++];
      cp.point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
      cp.normal = aLow ? towardsA : -towardsA;
    }
  }
}

bool WorldState::ProbeSpheres(BodyProxy& b, TriggerProbe& probe, bool fromSwept) {
  for (ColliderProxy* part : b.parts)
    if (part->shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
  const btTransform& t = b.rigid->getWorldTransform();
  for (ColliderProxy* part : b.parts) {
    const btVector3 c = b.compound ? t * part->partLocal.getOrigin() : t.getOrigin();
    const btScalar r = static_cast<const btSphereShape*>(part->shape.get())->getRadius();
    const btVector3 lo = c - btVector3(r, r, r), hi = c + btVector3(r, r, r);
    if (fromSwept) {
      // The sphere's box lies within the swept one, and a tree gives the
      // leaves a box meets in one fixed order: the ones this box meets, in
      // the order its own query would give them.
      const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
      candidates_.found.clear();
      for (const btDbvtNode* leaf : sweptLeaves_)
        if (Intersect(leaf->volume, box)) candidates_.found.push_back(ObjectOf(*leaf));
    } else {
      triggerIndex_.Query(LayerOf(*part), lo, hi, candidates_.found);
    }
    for (const btCollisionObject* o : candidates_.found) {
      const WorldObject* w = TagOf(o);
      if (!w || w->kind != ObjectKind::Trigger || w->body == &b) continue;
      bool known = false;
      const bool touches = SphereTouches(c, r, *o, known);
      if (!known) {
        probe.Reset(b.rigid.get(), &b);
        triggers_->contactPairTest(b.rigid.get(), const_cast<btCollisionObject*>(o), probe);
      } else if (touches && LayersMeet(*part, *w->collider)) {
        tracker_.AddOverlap(MakePairKey(part->slot, w->collider->slot));
      }
    }
  }
  return true;
}

void WorldState::ProbeRidingSphere(ColliderProxy& t, btCollisionWorld& world, TriggerProbe& probe) {
  const btCollisionObject& self = *t.object;
  const btVector3 c = self.getWorldTransform().getOrigin();
  const btScalar r = static_cast<const btSphereShape*>(t.shape.get())->getRadius();
  // Bullet's own query looks for the shape's box in the world's broadphase;
  // among the triggers the index finds every one it would judge.
  btVector3 lo, hi;
  t.shape->getAabb(self.getWorldTransform(), lo, hi);
  if (&world == triggers_.get())
    triggerIndex_.Query(LayerOf(t), lo, hi, candidates_.found);
  else
    QueryDynamicsBox(LayerOf(t), lo, hi);
  for (const btCollisionObject* o : candidates_.found) {
    if (!probe.needsCollision(const_cast<btCollisionObject*>(o)->getBroadphaseHandle())) continue;
    const WorldObject* w = TagOf(o);
    // A body of several parts reports the part touched: Bullet's test names it.
    const bool whole = w->kind != ObjectKind::Body || !w->body->compound;
    ColliderProxy* other = whole ? ColliderAt(o, -1) : nullptr;
    if (other && (other == &t || !LayersMeet(t, *other))) continue;
    const SphereVerdict v = other ? BulletSphereVerdict(c, r, *o) : SphereVerdict::AskBullet;
    if (v == SphereVerdict::Touching)
      tracker_.AddOverlap(MakePairKey(t.slot, other->slot));
    else if (v == SphereVerdict::AskBullet)
      world.contactPairTest(const_cast<btCollisionObject*>(&self), const_cast<btCollisionObject*>(o), probe);
  }
}

void WorldState::QueryDynamicsBox(int layer, const btVector3& lo, const btVector3& hi) {
  // The static solids, moving or resting, are found among those filed under
  // the layers `layer` meets (what the others meet is turned away by the
  // caller's layer check), by the box they have where they stand, which holds
  // any they could touch. The other objects, both of the broadphase's trees
  // (moved lately, resting), are searched along an axis by their broadphase
  // boxes, with the same test the broadphase's own query ends in; the caller
  // only counts what it finds, so the order is free.
  if (!dynamicsSorted_) {
    // Nothing moves in the broadphase while the step's probes ask it.
    dynamicsSorted_ = true;
    dynamicsLeaves_.Clear();
    const btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      const btCollisionObject* o = objects[i];
      const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
      const WorldObject* w = TagOf(o);
      // Neither an object of no collider nor a body with no solid collider can be touched.
      if (!proxy || !w || (w->kind == ObjectKind::Static && w->collider->indexLeaf) ||
          (w->kind == ObjectKind::Body && !w->body->solid))
        continue;
      dynamicsLeaves_.Add(proxy->leaf);
    }
    dynamicsLeaves_.Sort();
  }
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  staticIndex_.Query(layer, lo, hi, candidates_.found);
  std::vector<const btCollisionObject*>& found = candidates_.found;
  dynamicsLeaves_.ForEachMeeting(box, [&](const btDbvtNode* n) { found.push_back(ObjectOfProxyLeaf(*n)); });
}

bool WorldState::Sweeps(const BodyProxy& b) const {
  if (!b.continuous) return false;
  const btScalar travelled = (b.rigid->getWorldTransform().getOrigin() - b.preStep.getOrigin()).length();
  return !(travelled < b.rigid->getCcdMotionThreshold());
}

bool WorldState::OneSphere(const BodyProxy& b) {
  return b.parts.size() == 1 && !b.compound && b.parts[0]->shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

void WorldState::SweptSphereBox(const btVector3& a, const btVector3& z, btScalar r, btVector3& lo, btVector3& hi) {
  const btVector3 pad(r, r, r);
  lo = a;
  hi = a;
  lo.setMin(z);
  hi.setMax(z);
  lo -= pad;
  hi += pad;
}

void WorldState::QuerySweptSphere(const BodyProxy& b) {
  const ColliderProxy& part = *b.parts[0];
  btVector3 lo, hi;
  SweptSphereBox(b.preStep.getOrigin(), b.rigid->getWorldTransform().getOrigin(),
                 static_cast<const btSphereShape*>(part.shape.get())->getRadius(), lo, hi);
  triggerIndex_.QueryLeaves(LayerOf(part), lo, hi, sweptLeaves_);
}

void WorldState::SweepParts(BodyProxy& b, TriggerSweep& sweep, bool fromSwept) {
  const btTransform& to = b.rigid->getWorldTransform();
  const btTransform& from = b.preStep;
  for (ColliderProxy* part : b.parts) {
    if (!part->shape->isConvex()) continue;
    const btTransform childFrom = b.compound ? from * part->partLocal : from;
    const btTransform childTo = b.compound ? to * part->partLocal : to;
    bool general = part->shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE;
    if (!general) {
      const btVector3 a = childFrom.getOrigin(), z = childTo.getOrigin();
      const btScalar r = static_cast<const btSphereShape*>(part->shape.get())->getRadius();
      if (fromSwept) {
        candidates_.found.clear();
        for (const btDbvtNode* leaf : sweptLeaves_) candidates_.found.push_back(ObjectOf(*leaf));
      } else {
        btVector3 lo, hi;
        SweptSphereBox(a, z, r, lo, hi);
        triggerIndex_.Query(LayerOf(*part), lo, hi, candidates_.found);
      }
      for (const btCollisionObject* o : candidates_.found) {
        const WorldObject* w = TagOf(o);
        if (!w || w->kind != ObjectKind::Trigger || w->body == &b) continue;
        bool known = false;
        const bool touches = SweptSphereTouches(a, z, r, *o, known);
        if (!known) general = true;
        else if (touches && LayersMeet(*part, *w->collider))
          tracker_.AddCrossing(MakePairKey(part->slot, w->collider->slot));
      }
    }
    if (general) {
      sweep.part = part;
      triggers_->convexSweepTest(static_cast<const btConvexShape*>(part->shape.get()), childFrom, childTo, sweep);
    }
  }
}

void WorldState::CollectTriggers() {
  dynamicsSorted_ = false;  // the step has moved the bodies since the last probes
  TriggerProbe probe(*this);
  TriggerSweep sweep(*this);
  for (auto& owned : bodies_) {
    BodyProxy& b = *owned;
    if (!b.inWorld) continue;
    // A fast ball's sweep looks for triggers in a box that holds the one its
    // probe at the step's end looks in: one query of the index serves both.
    // What either finds is only counted, so the sweep may come early.
    const bool swept = Sweeps(b) && OneSphere(b);
    if (swept) QuerySweptSphere(b);
    if (b.solid && !ProbeSpheres(b, probe, swept)) {
      probe.Reset(b.rigid.get(), &b);
      triggers_->contactTest(b.rigid.get(), probe);
    }
    for (ColliderProxy* t : b.triggers) {
      probe.Reset(t->object.get(), &b);
      if (t->shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        ProbeRidingSphere(*t, *triggers_, probe);
        ProbeRidingSphere(*t, *dynamics_, probe);
      } else {
        triggers_->contactTest(t->object.get(), probe);
        dynamics_->contactTest(t->object.get(), probe);
      }
    }
    // A fast body can cross a small trigger between two steps without ever
    // overlapping it at a step's end: its parts are swept along the step.
    if (swept) SweepParts(b, sweep, true);
  }
  for (ColliderProxy* c : characters_) {
    probe.Reset(c->object.get(), nullptr);
    triggers_->contactTest(c->object.get(), probe);
  }
  for (auto& owned : bodies_) {
    BodyProxy& b = *owned;
    if (b.inWorld && Sweeps(b) && !OneSphere(b)) SweepParts(b, sweep, false);
  }
}

}  // namespace plat::detail
