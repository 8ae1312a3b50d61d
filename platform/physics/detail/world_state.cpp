#include "platform/physics/detail/world_state.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/collision_filter.h"
#include "platform/physics/detail/shape_builder.h"
#include "platform/physics/detail/unconstrained_motion.h"
#include "platform/physics/layer_table.h"

namespace plat::detail {
namespace {

// The sweep that stops a fast body at the time of impact. Only static and
// kinematic objects stop it: against another moving body the sweep sees where
// that body was, so two bodies touching and flying apart would hold each other
// in place.
struct ClampSweep final : btCollisionWorld::ClosestConvexResultCallback {
  btCollisionObject* me;
  btScalar allowedPenetration;
  btOverlappingPairCache* pairs;
  btDispatcher* dispatcher;

  ClampSweep(btCollisionObject* body, const btVector3& from, const btVector3& to, btOverlappingPairCache* pairCache,
             btDispatcher* d, btScalar allowed)
      : ClosestConvexResultCallback(from, to), me(body), allowedPenetration(allowed), pairs(pairCache), dispatcher(d) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == me || !other->isStaticOrKinematicObject()) return false;
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    if (!pairs->needsBroadphaseCollision(me->getBroadphaseHandle(), proxy)) return false;
    return dispatcher->needsCollision(me, other) && dispatcher->needsResponse(me, other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitCollisionObject == me || !r.m_hitCollisionObject->hasContactResponse()) return 1.f;
    // Surfaces the body moves away from or along do not stop it.
    if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1.f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Bullet's speculative contacts stop a fast body at the wall with no
// restitution, so its bounce would come out bent and slow. Continuous
// detection here instead clamps the body at the time of impact and lets the
// next step's ordinary contact reflect it exactly.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
               btCollisionConfiguration* config, WorldState& state)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), state_(state) {}

 protected:
  void createPredictiveContacts(btScalar /*timeStep*/) override { releasePredictiveContacts(); }

  void predictUnconstraintMotion(btScalar timeStep) override {
    PredictUnconstrainedMotion(m_nonStaticRigidBodies, timeStep);
  }

  // Bullet hands each moved body's placement to its motion state; no body
  // here has one (the step writes placements back itself), so there is
  // nothing to hand.
  void synchronizeMotionStates() override {}

  void integrateTransforms(btScalar timeStep) override {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      body->setHitFraction(1.f);
      if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
      body->predictIntegratedTransform(timeStep, predicted);
      const btScalar motion2 = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
      const btScalar threshold2 = body->getCcdSquareMotionThreshold();
      if (threshold2 > 0 && threshold2 < motion2 && body->getCollisionShape()->isConvex()) {
        ClampSweep sweep(body, body->getWorldTransform().getOrigin(), predicted.getOrigin(),
                         getBroadphase()->getOverlappingPairCache(), getDispatcher(),
                         getDispatchInfo().m_allowedCcdPenetration);
        const btSphereShape probe(body->getCcdSweptSphereRadius());
        btTransform to = predicted;
        to.setBasis(body->getWorldTransform().getBasis());
        state_.SweepStoppers(*body, probe, body->getWorldTransform(), to, sweep);
        if (sweep.hasHit() && sweep.m_closestHitFraction < 1.f) {
          body->setHitFraction(sweep.m_closestHitFraction);
          body->predictIntegratedTransform(timeStep * body->getHitFraction(), predicted);
          body->setHitFraction(0.f);
        }
      }
      body->proceedToTransform(predicted);
    }
  }

 private:
  WorldState& state_;
};

bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && std::abs(t.getRotation().w()) > 1.f - 1e-7f;
}

// The placement of a collider's centre: position and rotation, no scale.
btTransform ColliderPlacement(const Collider& c) {
  const Node& n = c.node();
  return ToBt(n.TransformPoint(c.center), n.rotation());
}

btTransform NodePlacement(const Node& n) { return ToBt(n.position(), n.rotation()); }

// Colliders on `node` and below it, stopping at nodes with their own body.
void CollectColliders(Node& node, const RigidBody* owner, std::vector<Collider*>& out) {
  if (auto* rb = node.GetComponent<RigidBody>(); rb && rb != owner) return;
  for (const auto& c : node.components())
    if (auto* col = dynamic_cast<Collider*>(c.get())) out.push_back(col);
  for (Node* child : node.children()) CollectColliders(*child, owner, out);
}

}  // namespace

WorldState::WorldState(Scene& scene) : scene_(scene) {
  InstallMaterialCombiners();
  // Bullet's default pools hold 4,096 contact manifolds and algorithms (4.4 MB,
  // all of it touched when the pools are built); a level keeps a few hundred
  // pairs. Past the pools Bullet allocates from the heap, so nothing is lost.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  // The general convex test gives sphere-on-box normals a few tenths of a
  // milliradian off, enough to bend a reflection; the dedicated test is exact.
  sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  boxSphere_->m_swapped = true;
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
  // The box-box clipper only reports boxes that already overlap, so a fast box
  // clamped against a wall exactly at the time of impact would stay there,
  // touching but never bounced. The general test reports touching boxes too.
  depthSolver_ = std::make_unique<btGjkEpaPenetrationDepthSolver>();
  boxBox_ = std::make_unique<btConvexConvexAlgorithm::CreateFunc>(depthSolver_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxBox_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  pairFilter_ = MakePairFilter();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(), *this);
  dynamics_->setGravity(ToBt(gravity_));
  // Only moving objects need their boxes refreshed; static ones are updated when their node moves.
  dynamics_->setForceUpdateAllAabbs(false);

  triggerDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  // Triggers are only ever queried, so their broadphase keeps no pairs.
  triggerPairs_ = std::make_unique<btNullPairCache>();
  triggerBroadphase_ = std::make_unique<btDbvtBroadphase>(triggerPairs_.get());
  // Nor does it look for them: by default every moved box is tested against
  // the whole tree at once, only for the pairs to be dropped by the null cache.
  triggerBroadphase_->m_deferedcollide = true;
  triggers_ = std::make_unique<btCollisionWorld>(triggerDispatcher_.get(), triggerBroadphase_.get(), config_.get());
  triggers_->setForceUpdateAllAabbs(false);

  querySphere_ = std::make_unique<btSphereShape>(1.f);
  queryObject_ = std::make_unique<btCollisionObject>();
  queryObject_->setCollisionShape(querySphere_.get());
  matrixVersion_ = LayerTable::Instance().matrixVersion();
}

WorldState::~WorldState() {
  // Components normally leave before the world; anything left is detached here
  // so no component keeps a pointer into freed state.
  for (auto& b : bodies_) {
    if (b->inWorld) dynamics_->removeRigidBody(b->rigid.get());
    if (b->body) b->body->proxy_ = nullptr;
  }
  for (auto& p : slots_) {
    if (p->object && p->world) p->world->removeCollisionObject(p->object.get());
    if (p->collider) p->collider->proxy_ = nullptr;
  }
}

void WorldState::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  dynamics_->setGravity(ToBt(g));
  for (auto& b : bodies_) b->mass = -1.f;  // re-applies each body's own gravity at the next sync
}

// ---- slots ----

ColliderProxy& WorldState::AcquireSlot(Collider& c) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    *slots_[slot] = ColliderProxy{};
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<ColliderProxy>());
    generations_.push_back(1);
  }
  ColliderProxy& p = *slots_[slot];
  p.slot = slot;
  p.collider = &c;
  p.character = dynamic_cast<CharacterController*>(&c);
  p.tag.collider = &p;
  c.proxy_ = &p;
  ++liveColliders_;
  return p;
}

void WorldState::ReleaseSlot(ColliderProxy& p) {
  ++generations_[p.slot];
  if (p.collider) p.collider->proxy_ = nullptr;
  p.collider = nullptr;
  p.character = nullptr;
  freeSlots_.push_back(p.slot);
  --liveColliders_;
}

bool WorldState::Alive(std::uint32_t slot, std::uint32_t gen) const {
  return slot < slots_.size() && generations_[slot] == gen && slots_[slot]->collider && !slots_[slot]->removing;
}

// ---- registration ----

void WorldState::AddCollider(Collider& c) {
  if (c.proxy_) return;
  ColliderProxy& p = AcquireSlot(c);
  p.pending = true;
  pending_.push_back(&p);
}

void WorldState::RemoveCollider(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p || p->removing) return;
  p->removing = true;
  SendRemovalExits(*p);
  tracker_.ForgetTouchesWith(p->slot);
  Unbuild(*p);
  if (p->pending) std::erase(pending_, p);
  p->pending = false;
  p->removing = false;
  ReleaseSlot(*p);
}

void WorldState::RefreshCollider(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p || p->removing) return;
  Unbuild(*p);
  if (!p->pending) {
    p->pending = true;
    pending_.push_back(p);
  }
}

void WorldState::AddBody(RigidBody& rb) {
  if (rb.proxy_) return;
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.body = &rb;
  b.index = bodies_.size();
  // No motion state: the step writes placements back itself (SteppedWorld hands none).
  btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, nullptr);
  b.rigid = std::make_unique<btRigidBody>(info);
  b.tag.kind = ObjectKind::Body;
  b.tag.body = &b;
  b.rigid->setUserPointer(&b.tag);
  b.rigid->setLinearVelocity(ToBt(rb.velocity_));
  b.rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
  rb.proxy_ = &b;
  bodies_.push_back(std::move(owned));

  // Colliders already in the world under this node now belong to the body.
  std::vector<Collider*> found;
  CollectColliders(rb.node(), &rb, found);
  for (Collider* c : found)
    if (c->proxy_ && !c->proxy_->character) RefreshCollider(*c);
}

void WorldState::RemoveBody(RigidBody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  rb.velocity_ = ToGlm(b->rigid->getLinearVelocity());
  rb.angularVelocity_ = ToGlm(b->rigid->getAngularVelocity());
  DetachBodyColliders(*b);
  if (b->inWorld) dynamics_->removeRigidBody(b->rigid.get());
  b->inWorld = false;
  rb.proxy_ = nullptr;
  const std::size_t i = b->index;
  std::swap(bodies_[i], bodies_.back());
  bodies_[i]->index = i;
  bodies_.pop_back();
}

void WorldState::DetachBodyColliders(BodyProxy& b) {
  // The body leaves the world before its shapes are freed.
  if (b.inWorld) {
    dynamics_->removeRigidBody(b.rigid.get());
    b.inWorld = false;
  }
  b.rigid->setCollisionShape(nullptr);
  b.compound.reset();
  auto detach = [this](ColliderProxy* p) {
    (p->builtAsTrigger ? triggerIndex_ : staticIndex_).Remove(*p);
    if (p->object) {
      p->world->removeCollisionObject(p->object.get());
      p->object.reset();
      p->world = nullptr;
    }
    p->body = nullptr;
    p->shape.reset();
    p->partIndex = -1;
    if (!p->pending) {
      p->pending = true;
      pending_.push_back(p);
    }
  };
  for (ColliderProxy* p : b.parts) detach(p);
  for (ColliderProxy* p : b.triggers) detach(p);
  b.parts.clear();
  b.triggers.clear();
  b.shapeDirty = true;
}

BodyProxy* WorldState::BodyFor(const Collider& c) const {
  for (const Node* n = &c.node(); n; n = n->parent())
    if (auto* rb = n->GetComponent<RigidBody>(); rb && rb->proxy_) return rb->proxy_;
  return nullptr;
}

// ---- building ----

void WorldState::Flush() {
  RefreshPairsIfMatrixChanged();
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    ColliderProxy* p = pending_[i];
    if (!p->collider) continue;
    p->pending = false;
    Build(*p);
  }
  pending_.clear();
  for (auto& b : bodies_)
    if (b->shapeDirty) RebuildBody(*b);
  if (triggersAddedSinceOptimize_ > 64) {
    // A batch of new triggers (a level being built) leaves the tree unbalanced.
    triggerBroadphase_->optimize();
    triggersAddedSinceOptimize_ = 0;
  }
  triggerIndex_.Rebalance();
  staticIndex_.Rebalance();
}

void WorldState::Build(ColliderProxy& p) {
  Collider& c = *p.collider;
  const Node& n = c.node();
  p.built = c.shape();
  p.builtScale = n.lossyScale();
  p.builtAsTrigger = c.isTrigger && !p.character;
  p.shape = BuildShape(p.built, p.builtScale);
  BodyProxy* body = p.character ? nullptr : BodyFor(c);
  p.body = body;
  if (body) p.partLocal = NodePlacement(body->body->node()).inverse() * ColliderPlacement(c);

  if (body && !p.builtAsTrigger) {
    p.tag.kind = ObjectKind::Body;
    p.tag.body = body;
    body->parts.push_back(&p);
    body->shapeDirty = true;
    return;
  }

  p.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *p.object;
  o.setCollisionShape(p.shape.get());
  o.setUserPointer(&p.tag);
  StoreMaterial(o, c.material);
  PlaceOwnObject(p);
  if (p.character) {
    p.tag.kind = ObjectKind::Character;
    o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(DISABLE_DEACTIVATION);
    dynamics_->addCollisionObject(&o, -1, -1);
    p.world = dynamics_.get();
    characters_.push_back(&p);
    AddFollower(p);
  } else if (p.builtAsTrigger) {
    p.tag.kind = ObjectKind::Trigger;
    p.tag.body = body;
    o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                        (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
    triggers_->addCollisionObject(&o, -1, -1);
    o.forceActivationState(ISLAND_SLEEPING);
    p.world = triggers_.get();
    triggerIndex_.Insert(p, body == nullptr);
    if (body) {
      body->triggers.push_back(&p);
    } else {
      // Only resting triggers count towards a rebalance: one riding on a body
      // is moved in the tree every step anyway, and a volley of shots would
      // otherwise rebuild the whole level's tree mid-run.
      ++triggersAddedSinceOptimize_;
      AddFollower(p);
    }
  } else {
    p.tag.kind = ObjectKind::Static;
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    dynamics_->addCollisionObject(&o, -1, -1);
    o.forceActivationState(ISLAND_SLEEPING);
    p.world = dynamics_.get();
    staticIndex_.Insert(p, true);
    AddFollower(p);
  }
}

void WorldState::Unbuild(ColliderProxy& p) {
  RemoveFollower(p);
  if (p.character) std::erase(characters_, &p);
  (p.builtAsTrigger ? triggerIndex_ : staticIndex_).Remove(p);
  if (p.object) {
    p.world->removeCollisionObject(p.object.get());
    p.object.reset();
    p.world = nullptr;
  }
  if (BodyProxy* b = p.body) {
    p.body = nullptr;
    if (p.builtAsTrigger) {
      std::erase(b->triggers, &p);
    } else {
      std::erase(b->parts, &p);
      // The body's shape still points at this collider's shape: rebuild it first.
      RebuildBody(*b);
    }
  }
  p.shape.reset();
  p.partIndex = -1;
  p.tag = WorldObject{};
  p.tag.collider = &p;
}

void WorldState::RebuildBody(BodyProxy& b) {
  if (b.inWorld) {
    dynamics_->removeRigidBody(b.rigid.get());
    b.inWorld = false;
  }
  btRigidBody& r = *b.rigid;
  b.solid = !b.parts.empty();
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  if (!b.solid) {
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
    shape = b.placeholder.get();
  } else if (b.parts.size() == 1 && IsIdentity(b.parts[0]->partLocal)) {
    b.parts[0]->partIndex = 0;
    shape = b.parts[0]->shape.get();
  } else {
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
      b.compound->addChildShape(b.parts[i]->partLocal, b.parts[i]->shape.get());
      b.parts[i]->partIndex = static_cast<int>(i);
    }
    shape = b.compound.get();
  }
  r.setCollisionShape(shape);
  oldCompound.reset();
  if (b.solid) StoreMaterial(r, b.parts[0]->collider->material);
  b.mass = -1.f;  // forces the mass, gravity and flags to be applied
  ApplyBodyFlags(b);
  const Node& n = b.body->node();
  r.setWorldTransform(NodePlacement(n));
  r.setInterpolationWorldTransform(r.getWorldTransform());
  b.syncedVersion = n.transformVersion();
  b.layer = LayerOfObject(b.tag);
  dynamics_->addRigidBody(&r, -1, -1);
  b.inWorld = true;
  b.shapeDirty = false;
}

void WorldState::ApplyBodyFlags(BodyProxy& b) {
  RigidBody& rb = *b.body;
  btRigidBody& r = *b.rigid;
  const bool kinematic = rb.kinematic_;
  const bool wasKinematic = r.isKinematicObject();
  const float mass = kinematic ? 0.f : std::max(rb.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0.f && r.getCollisionShape()) r.getCollisionShape()->calculateLocalInertia(mass, inertia);
  r.setMassProps(mass, inertia);
  r.updateInertiaTensor();
  // A zero mass marks the body static; a kinematic body is moved, not static.
  int flags = r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  flags = kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  flags = b.solid ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.setCollisionFlags(flags);
  r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r.setGravity(rb.useGravity && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  r.setDamping(std::clamp(rb.drag, 0.f, 1.f), std::clamp(rb.angularDrag, 0.f, 1.f));

  const int k = rb.constraints;
  using C = RigidbodyConstraints;
  const btVector3 linear(k & C::FreezePositionX ? 0.f : 1.f, k & C::FreezePositionY ? 0.f : 1.f,
                         k & C::FreezePositionZ ? 0.f : 1.f);
  const btVector3 angular(k & C::FreezeRotationX ? 0.f : 1.f, k & C::FreezeRotationY ? 0.f : 1.f,
                          k & C::FreezeRotationZ ? 0.f : 1.f);
  r.setLinearFactor(linear);
  r.setAngularFactor(angular);
  r.setLinearVelocity(r.getLinearVelocity() * linear);
  r.setAngularVelocity(r.getAngularVelocity() * angular);

  b.continuous = rb.mode_ != CollisionDetectionMode::Discrete && !kinematic && b.solid &&
                 r.getCollisionShape() && r.getCollisionShape()->isConvex();
  if (b.continuous) {
    const float radius = InscribedRadius(b.parts[0]->built, b.parts[0]->builtScale);
    r.setCcdSweptSphereRadius(radius);
    // Slower motion than this cannot carry the body through anything in one step.
    r.setCcdMotionThreshold(radius * 0.5f);
  } else {
    r.setCcdMotionThreshold(0.f);
  }

  if (kinematic) {
    r.forceActivationState(DISABLE_DEACTIVATION);
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
  } else if (wasKinematic || r.getActivationState() == DISABLE_DEACTIVATION) {
    r.forceActivationState(ACTIVE_TAG);
    r.setDeactivationTime(0.f);
  }
  b.mass = rb.mass;
  b.useGravity = rb.useGravity;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.constraints = rb.constraints;
}

// ---- followers ----

void WorldState::AddFollower(ColliderProxy& p) {
  p.follower = followers_.size();
  followers_.push_back(Follower{&p.collider->node(), p.collider->node().transformVersion(), &p});
}

void WorldState::RemoveFollower(ColliderProxy& p) {
  if (p.follower == kNoIndex) return;
  const std::size_t i = p.follower;
  followers_[i] = followers_.back();
  followers_[i].proxy->follower = i;
  followers_.pop_back();
  p.follower = kNoIndex;
}

void WorldState::PlaceOwnObject(ColliderProxy& p) {
  btTransform t = ColliderPlacement(*p.collider);
  if (p.character) t.setRotation(btQuaternion::getIdentity());  // a character always stands upright
  p.object->setWorldTransform(t);
  p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
}

void WorldState::RefreshPairsIfMatrixChanged() {
  const std::uint64_t v = LayerTable::Instance().matrixVersion();
  if (v == matrixVersion_) return;
  matrixVersion_ = v;
  // Pairs were filtered when made; new proxies are filtered again with the new matrix.
  btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) dynamics_->refreshBroadphaseProxy(objects[i]);
}

// ---- lookups ----

ColliderProxy* WorldState::ColliderAt(const btCollisionObject* o, int child) {
  const WorldObject* w = TagOf(o);
  if (!w) return nullptr;
  if (w->kind != ObjectKind::Body) return w->collider;
  const auto& parts = w->body->parts;
  if (parts.empty()) return nullptr;
  if (w->body->compound && child >= 0 && child < static_cast<int>(parts.size())) return parts[child];
  return parts[0];
}

int WorldState::LayerOf(const ColliderProxy& p) { return p.collider ? p.collider->node().layer() : -1; }

int WorldState::LayerOfObject(const WorldObject& w) {
  if (w.kind == ObjectKind::Body) {
    if (!w.body->parts.empty()) return LayerOf(*w.body->parts[0]);
    return w.body->body ? w.body->body->node().layer() : -1;
  }
  return w.collider ? LayerOf(*w.collider) : -1;
}

void WorldState::SetBodyKinematic(BodyProxy& b) {
  // Leaving and re-entering the world re-filters the body's pairs: a kinematic
  // body makes none with static colliders, a dynamic one does.
  const bool wasIn = b.inWorld;
  if (wasIn) dynamics_->removeRigidBody(b.rigid.get());
  ApplyBodyFlags(b);
  if (wasIn) {
    dynamics_->addRigidBody(b.rigid.get(), -1, -1);
    b.syncedVersion = 0;  // placed from the node at the next sync
  }
}

btRigidBody* WorldState::RigidOf(const RigidBody& rb) const { return rb.proxy_ ? rb.proxy_->rigid.get() : nullptr; }

}  // namespace plat::detail
