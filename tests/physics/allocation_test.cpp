// A warm physics step allocates nothing: neither our code (global new) nor
// Bullet (its aligned allocator hook).
#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/core/random.h"
#include "tests/physics/physics_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

// A separate function so a debugger can stop on the first counted allocation.
void Counted() { ++g_allocations; }
void* CountedBulletAlloc(std::size_t size) {
  if (g_counting) Counted();
  return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

// Every plain form is replaced so allocation and release always pair up.
namespace {
void* Allocate(std::size_t size) {
  if (g_counting) Counted();
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Optimised builds see `free` under a delete and take it for a mismatch; here
// both sides are malloc and free by construction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
    g_counting = false;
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

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 100; ++i) step();
  g_counting = false;
  long after = 0;
  for (auto* b : bodies) after += b->enters;
  EXPECT_GT(after, before);  // contacts were delivered while counting
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace physicstest
