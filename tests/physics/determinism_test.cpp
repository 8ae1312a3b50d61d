// The same seed and the same input give the same simulation, to the bit.
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace plat;

// A small level: a walled box of trigger blocks and bouncing bodies launched in
// random directions from the engine's seeded random numbers.
std::vector<glm::vec3> RunLevel(std::uint32_t seed, int frames) {
  // Every call builds its own engine, so two runs share no bodies, clock or random state through
  // it. Only the seed and the frame count differ between calls.
  EngineConfig config;
  config.fixedFrameSeconds = 1.0 / 60.0;
  config.seed = seed;
  Engine engine(config);
  Scene& scene = engine.scene();
  auto wall = [&](glm::vec3 p, glm::vec3 s) {
    Node& n = scene.CreateNode("wall");
    n.SetPosition(p);
    auto& b = n.AddComponent<BoxCollider>();
    b.size = s;
    b.material.bounciness = 1.f;
    b.material.dynamicFriction = 0.f;
  };
  wall({-6.f, 0.f, 0.f}, {0.2f, 2.f, 12.f});
  wall({6.f, 0.f, 0.f}, {0.2f, 2.f, 12.f});
  wall({0.f, 0.f, -6.f}, {12.f, 2.f, 0.2f});
  wall({0.f, 0.f, 6.f}, {12.f, 2.f, 0.2f});
  // 20 x 20 blocks of 0.5 lie edge to edge and cover -5 to 5 on both axes, so the bodies cross
  // trigger borders all the time.
  for (int x = -10; x < 10; ++x)
    for (int z = -10; z < 10; ++z) {
      Node& n = scene.CreateNode("block");
      n.SetPosition({x * 0.5f + 0.25f, 0.f, z * 0.5f + 0.25f});
      auto& b = n.AddComponent<BoxCollider>();
      b.size = glm::vec3(0.5f);
      b.isTrigger = true;
    }
  std::vector<Node*> bodies;
  for (int i = 0; i < 8; ++i) {
    Node& n = scene.CreateNode("body");
    // The order of the draws is part of the result: x, then z, then the launch angle below. The
    // braced list evaluates left to right, which keeps x before z.
    n.SetPosition({engine.random().Range(-4.f, 4.f), 0.f, engine.random().Range(-4.f, 4.f)});
    auto& s = n.AddComponent<SphereCollider>();
    s.radius = 0.3f;
    s.material.bounciness = 1.f;
    s.material.dynamicFriction = 0.f;
    auto& rb = n.AddComponent<RigidBody>();
    rb.useGravity = false;
    rb.SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    // An angle within one full turn gives each body a different heading but the same speed of 12.
    const float a = engine.random().Range(0.f, 6.2831853f);
    rb.SetVelocity({std::cos(a) * 12.f, 0.f, std::sin(a) * 12.f});
    bodies.push_back(&n);
  }
  engine.RunFrames(frames);
  std::vector<glm::vec3> out;
  // Positions are copied out because the nodes go with the engine when the function returns.
  for (Node* n : bodies) out.push_back(n->position());
  return out;
}

bool BitEqual(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
  // Compares raw bytes with no tolerance, so even 0 and -0 count as different. The sizes are
  // compared first, which keeps memcmp within both arrays.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0;
}

TEST(PhysicsDeterminism, SameSeedAndInputGiveIdenticalPositions) {
  const auto first = RunLevel(7, 300);
  const auto second = RunLevel(7, 300);
  EXPECT_TRUE(BitEqual(first, second));
  const auto other = RunLevel(8, 300);
  // Guards against a hollow pass: if the seed had no effect, or the bodies never moved from fixed
  // places, the equality above would prove nothing.
  EXPECT_FALSE(BitEqual(first, other));
  for (const auto& p : first) {  // and nobody left the box
    EXPECT_LT(std::abs(p.x), 6.f);
    EXPECT_LT(std::abs(p.z), 6.f);
  }
}

}  // namespace
}  // namespace physicstest
