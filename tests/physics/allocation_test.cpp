// A warm physics step allocates nothing: neither our code (global new) nor
// Bullet (its aligned allocator hook).
#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/core/random.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {
// Bullet's own allocations reach the counter through its aligned allocator hook.
void* CountedBulletAlloc(std::size_t size) {
  testsupport::AllocationCounter::Note();
  return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

namespace physicstest {
namespace {

using namespace plat;

// The game's body handler: keeps its speed after each bounce, counts triggers.
class KeepSpeed : public Component {
 public:
  long enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnCollisionEnter(const Collision&) override {
    auto* rb = node().GetComponent<RigidBody>();
    rb->SetVelocity(glm::normalize(rb->velocity()) * 12.f);
  }
};

class AllocationTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
  }
  void TearDown() override {
    PhysicsTest::TearDown();
    btAlignedAllocSetCustom(nullptr, nullptr);
  }
};

TEST_F(AllocationTest, WarmStepWithContactsAndQueriesAllocatesNothing) {
  std::vector<Node*> made;
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 20; ++z)
      made.push_back(&Box(Named("b", x, z), {x * 0.5f - 5.f, 0.f, z * 0.5f - 5.f}, glm::vec3(0.5f), true));
  made.push_back(&Wall("w0", {-5.5f, 0.f, 0.f}, {0.2f, 2.f, 12.f}));
  made.push_back(&Wall("w1", {5.5f, 0.f, 0.f}, {0.2f, 2.f, 12.f}));
  made.push_back(&Wall("w2", {0.f, 0.f, -5.5f}, {12.f, 2.f, 0.2f}));
  made.push_back(&Wall("w3", {0.f, 0.f, 5.5f}, {12.f, 2.f, 0.2f}));
  std::vector<KeepSpeed*> bodies;
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 1.1f;
    Node& n = Ball(Named("ball", i), {static_cast<float>(i) - 3.f, 0.f, 0.f}, 0.3f,
                   {std::cos(a) * 12.f, 0.f, std::sin(a) * 12.f});
    bodies.push_back(&n.AddComponent<KeepSpeed>());
    made.push_back(&n);
  }
  // The recording logs keep strings; this test wants only the game's kind of handler.
  for (Node* n : made) scene().DestroyImmediate(n->GetComponent<ContactLog>());

  std::vector<Collider*> found;
  RaycastHit hit;
  auto step = [&] {
    world().FixedStep(0.02f);
    Physics::Raycast(Ray{{0.3f, 10.f, 0.2f}, {0.f, -1.f, 0.f}}, hit);
    Physics::OverlapSphere({1.f, 0.f, 1.f}, 1.f, found);
  };
  // Warm: Bullet's pair tables grow until they have seen the most pairs at once.
  for (int i = 0; i < 1500; ++i) step();
  long before = 0;
  for (auto* b : bodies) before += b->enters;

  std::size_t allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) step();
    allocations = counter.count();
  }
  long after = 0;
  for (auto* b : bodies) after += b->enters;
  EXPECT_GT(after, before);  // contacts were delivered while counting
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace physicstest
