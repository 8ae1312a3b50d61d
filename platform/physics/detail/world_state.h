#pragma once
// Internal: the Bullet side of a PhysicsWorld. Only sources of platform/physics
// include this header.
//
// Two Bullet worlds: a dynamics world with every solid collider and body, and
// a collision world holding only triggers. Triggers never pair with anything
// inside Bullet; after each step every body, body trigger and character is
// tested against them (and fast bodies swept along their step), so a level's
// thousands of static trigger blocks cost nothing while nothing is near them.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/detail/sorted_leaves.h"
#include "platform/physics/detail/sphere_tests.h"
#include "platform/physics/detail/trigger_index.h"
#include "platform/physics/rigid_body.h"

namespace plat {
class Scene;
class CharacterController;
}  // namespace plat

namespace plat::detail {

struct ColliderProxy;
struct BodyProxy;
struct TriggerProbe;
struct TriggerSweep;

enum class ObjectKind : std::uint8_t { Static, Trigger, Body, Character };

// The user pointer of every Bullet object: what it stands for.
struct WorldObject {
  ObjectKind kind = ObjectKind::Static;
  ColliderProxy* collider = nullptr;  // Static, Trigger, Character
  BodyProxy* body = nullptr;          // Body, and a Trigger riding on a body
};

constexpr std::size_t kNoIndex = std::numeric_limits<std::size_t>::max();

struct ColliderProxy {
  Collider* collider = nullptr;  // null while the slot is free
  std::uint32_t slot = 0;
  BodyProxy* body = nullptr;
  CharacterController* character = nullptr;
  bool pending = false;
  bool removing = false;  // sending its removal exits; no longer a valid party
  bool builtAsTrigger = false;
  ColliderShape built;
  glm::vec3 builtScale{1.f};
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object: static solid, trigger or character
  btCollisionWorld* world = nullptr;          // where `object` lives
  WorldObject tag;
  int partIndex = -1;           // child index in the body's shape
  btTransform partLocal = btTransform::getIdentity();  // placement relative to the body node
  std::size_t follower = kNoIndex;                     // index in WorldState::followers_
  btDbvtNode* indexLeaf = nullptr;  // entry in WorldState::triggerIndex_ (a trigger) or staticIndex_ (a static solid)
  int indexLayer = -1;                                 // the layer it is filed under
};

struct BodyProxy {
  RigidBody* body = nullptr;
  std::size_t index = kNoIndex;  // in WorldState::bodies_
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // a body with no solid collider
  std::vector<ColliderProxy*> parts;     // solid colliders, in child order
  std::vector<ColliderProxy*> triggers;  // trigger colliders riding on the body
  WorldObject tag;
  bool inWorld = false;
  bool shapeDirty = true;
  bool solid = false;  // has at least one solid collider
  bool continuous = false;
  std::uint64_t syncedVersion = 0;
  // Field values last handed to Bullet.
  float mass = -1.f;
  bool useGravity = true;
  float drag = -1.f, angularDrag = -1.f;
  int constraints = -1;
  int layer = -1;
  btTransform preStep = btTransform::getIdentity();
  // The last write of the step's placement to the node (WorldState::WriteBack).
  bool written = false;
  std::uint64_t writtenVersion = 0;  // the node's version right after it
  glm::mat4 parentInverse{1.f};
  btMatrix3x3 writtenBasis = btMatrix3x3::getIdentity();
  bool hasTargetPosition = false, hasTargetRotation = false;
  glm::vec3 targetPosition{0.f};
  glm::quat targetRotation{1.f, 0.f, 0.f, 0.f};
};

// A placement to check against its node each step.
struct Follower {
  const Node* node = nullptr;
  std::uint64_t version = 0;
  ColliderProxy* proxy = nullptr;
};

class WorldState {
 public:
  explicit WorldState(Scene& scene);
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  // Registration, called from the components' OnEnable / OnDisable.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void RefreshCollider(Collider& c);
  void AddBody(RigidBody& rb);
  void RemoveBody(RigidBody& rb);

  // The step (world_step.cpp).
  void Step(float dt);
  // Builds what was enabled since the last call; pushes moved bodies and
  // characters (and, when `statics`, every moved plain collider) into Bullet.
  void Prepare(bool statics);

  // Queries (world_queries.cpp).
  bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask, bool hitTriggers,
               RaycastHit& hit);
  int OverlapSphere(const glm::vec3& center, float radius, int layerMask, bool hitTriggers,
                    std::vector<Collider*>& results);

  // The continuous sweep of a body (world_sweep.cpp): what Bullet's
  // convexSweepTest over the dynamics world gives `stop` (which only looks at
  // static and kinematic objects), found among the static solids of the
  // layers the body meets and the kinematic objects.
  void SweepStoppers(const btCollisionObject& body, const btConvexShape& shape, const btTransform& from,
                     const btTransform& to, btCollisionWorld::ConvexResultCallback& stop);

  // What a sphere trigger on `layer` riding on a body takes from the dynamics
  // world as candidates for the box [lo, hi] (world_step.cpp), and the
  // broadphase's own box query it stands in for: each object the second finds
  // that the trigger could touch, the first finds too. Both return a list
  // that the next query overwrites.
  const std::vector<const btCollisionObject*>& DynamicsCandidates(int layer, const btVector3& lo, const btVector3& hi) {
    dynamicsSorted_ = false;
    QueryDynamicsBox(layer, lo, hi);
    return candidates_.found;
  }
  const std::vector<const btCollisionObject*>& BroadphaseCandidatesOf(const btVector3& lo, const btVector3& hi) {
    candidates_.Query(*broadphase_, lo, hi);
    return candidates_.found;
  }

  // Characters (character_motion.cpp): returns CollisionFlags bits; `alive`
  // turns false when a hit handler removed the controller.
  int MoveCharacter(CharacterController& cc, const glm::vec3& motion, bool& alive);

  // Body state (rigid_body.cpp goes through these).
  btRigidBody* RigidOf(const RigidBody& rb) const;
  void ApplyBodyFlags(BodyProxy& body);
  void SetBodyKinematic(BodyProxy& body);

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g);

  int colliderCount() const { return liveColliders_; }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  const ContactTracker& tracker() const { return tracker_; }
  long steps() const { return steps_; }

  // Helpers shared by the step, queries and dispatch.
  static WorldObject* TagOf(const btCollisionObject* o) {
    return o ? static_cast<WorldObject*>(o->getUserPointer()) : nullptr;
  }
  // The collider a hit on `o` means; `child` is the compound child index or -1.
  static ColliderProxy* ColliderAt(const btCollisionObject* o, int child);
  static int LayerOf(const ColliderProxy& p);
  static int LayerOfObject(const WorldObject& w);

 private:
  friend struct TriggerProbe;
  friend struct TriggerSweep;

  ColliderProxy& AcquireSlot(Collider& c);
  void ReleaseSlot(ColliderProxy& p);
  void Flush();
  void Build(ColliderProxy& p);
  void Unbuild(ColliderProxy& p);
  void RebuildBody(BodyProxy& b);
  void DetachBodyColliders(BodyProxy& b);
  BodyProxy* BodyFor(const Collider& c) const;
  void AddFollower(ColliderProxy& p);
  void RemoveFollower(ColliderProxy& p);
  void PlaceOwnObject(ColliderProxy& p);
  void RefreshPairsIfMatrixChanged();

  void SyncFollowers();
  void SyncBodiesBeforeStep(float dt);
  void WriteBackBodies();
  void WriteBack(BodyProxy& b, const btTransform& t, Node& n);
  void CollectTouches();
  void CollectTriggers();
  // Trigger overlaps of a body made only of spheres, tested exactly; false
  // when the body has other shapes and needs Bullet's general test.
  // `fromSwept`: a body of one sphere whose candidates are among sweptLeaves_.
  bool ProbeSpheres(BodyProxy& b, TriggerProbe& probe, bool fromSwept);
  // Trigger overlaps of a sphere trigger riding on a body, against the objects
  // of one world, as Bullet's contact query would find them.
  void ProbeRidingSphere(ColliderProxy& t, btCollisionWorld& world, TriggerProbe& probe);
  // Into candidates_.found: every object of the dynamics broadphase whose box
  // meets [lo, hi] and which a collider on `layer` could touch, as its own
  // box query would find them (some may come twice).
  void QueryDynamicsBox(int layer, const btVector3& lo, const btVector3& hi);
  void SweepParts(BodyProxy& b, TriggerSweep& sweep, bool fromSwept);
  // A continuous body that moved far enough this step to be swept.
  bool Sweeps(const BodyProxy& b) const;
  // A body made of one sphere at its own centre.
  static bool OneSphere(const BodyProxy& b);
  // The box the sweep of a sphere of radius `r` from `a` to `z` looks in.
  static void SweptSphereBox(const btVector3& a, const btVector3& z, btScalar r, btVector3& lo, btVector3& hi);
  // The index's leaves in the swept box of a one-sphere body, into sweptLeaves_.
  void QuerySweptSphere(const BodyProxy& b);
  void Dispatch();
  void DeliverTrigger(EventKind kind, std::uint32_t receiver, std::uint32_t other);
  void DeliverCollision(const TouchRecord& t, bool lowSide);
  void SendRemovalExits(ColliderProxy& p);
  bool Alive(std::uint32_t slot, std::uint32_t gen) const;

  Scene& scene_;
  glm::vec3 gravity_{0.f, -9.81f, 0.f};

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_, boxBox_;
  std::unique_ptr<btConvexPenetrationDepthSolver> depthSolver_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btCollisionDispatcher> triggerDispatcher_;
  std::unique_ptr<btOverlappingPairCache> triggerPairs_;
  std::unique_ptr<btDbvtBroadphase> triggerBroadphase_;
  std::unique_ptr<btCollisionWorld> triggers_;

  std::vector<std::unique_ptr<ColliderProxy>> slots_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<ColliderProxy*> pending_;
  std::vector<Follower> followers_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<ColliderProxy*> characters_;
  std::vector<Collider*> rescaled_;
  int liveColliders_ = 0;
  int triggersAddedSinceOptimize_ = 0;
  std::uint64_t matrixVersion_ = 0;

  ContactTracker tracker_;
  TriggerIndex triggerIndex_;
  TriggerIndex staticIndex_;
  BroadphaseCandidates candidates_;
  std::vector<const btDbvtNode*> sweptLeaves_;
  std::vector<const btCollisionObject*> sweepCandidates_;
  struct KinematicEntry {
    const btCollisionObject* object;
    int layer;
  };
  std::vector<KinematicEntry> kinematics_;  // kinematic bodies and characters, gathered once a step
  static constexpr int kNoLayer = -2;                 // below any layer, -1 (none) included
  int kinematicsMetLayer_ = kNoLayer;                  // the layer kinematicsMet_ is for
  std::vector<const btCollisionObject*> kinematicsMet_;  // of kinematics_, those on layers it meets
  long kinematicsStep_ = -1;
  // The dynamics broadphase's objects other than the filed static solids,
  // moving and resting, along x: sorted at the step's first probe that asks
  // them, since the broadphase stands still until the probes are done.
  SortedLeaves dynamicsLeaves_;
  bool dynamicsSorted_ = false;
  // Reused by queries.
  std::unique_ptr<btSphereShape> querySphere_;
  std::unique_ptr<btCollisionObject> queryObject_;
  long steps_ = 0;
  bool stepping_ = false;
};

}  // namespace plat::detail
