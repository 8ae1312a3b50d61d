// One physics step of a level-shaped scene: a grid of static trigger blocks
// (0.5 in size, 40 columns), four walls, 18 fast continuous bodies flying and
// bouncing at constant speed, and 18 ray casts. The argument is the number of
// trigger blocks. Each iteration is one fixed step with its contacts
// dispatched to the bodies' handlers, then the rays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/physics/physics.h"

namespace {

using namespace plat;

constexpr int kColumns = 40;
constexpr float kBlock = 0.5f;
constexpr int kBodies = 18;
constexpr int kRays = 18;
constexpr float kSpeed = 12.f;

// The game's body: keeps its speed after every bounce and counts dug blocks.
class FlyingBody : public Component {
 public:
  long enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnCollisionEnter(const Collision&) override {
    auto* rb = node().GetComponent<RigidBody>();
    const glm::vec3 v = rb->velocity();
    if (glm::length(v) > 1e-4f) rb->SetVelocity(glm::normalize(v) * kSpeed);
  }
};

struct Level {
  std::unique_ptr<Engine> engine;
  PhysicsWorld* world = nullptr;
  std::vector<Ray> rays;
  float width = 0.f, depth = 0.f;

  explicit Level(int blocks) {
    EngineConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    config.seed = 42;
    engine = std::make_unique<Engine>(config);
    Scene& scene = engine->scene();
    const int rows = (blocks + kColumns - 1) / kColumns;
    width = kColumns * kBlock;
    depth = rows * kBlock;
    const int blockLayer = LayerMask::NameToLayer("Block");
    for (int i = 0; i < blocks; ++i) {
      Node& n = scene.CreateNode("block");
      n.SetLayer(blockLayer);
      n.SetPosition({(i % kColumns + 0.5f) * kBlock - width * 0.5f, 0.f, (i / kColumns + 0.5f) * kBlock - depth * 0.5f});
      auto& box = n.AddComponent<BoxCollider>();
      box.size = glm::vec3(kBlock);
      box.isTrigger = true;
    }
    auto wall = [&](glm::vec3 p, glm::vec3 s) {
      Node& n = scene.CreateNode("wall");
      n.SetLayer(LayerMask::NameToLayer("Wall"));
      n.SetPosition(p);
      auto& box = n.AddComponent<BoxCollider>();
      box.size = s;
      box.material.bounciness = 1.f;
      box.material.dynamicFriction = box.material.staticFriction = 0.f;
    };
    wall({-width * 0.5f - 0.1f, 0.f, 0.f}, {0.2f, 2.f, depth + 0.4f});
    wall({width * 0.5f + 0.1f, 0.f, 0.f}, {0.2f, 2.f, depth + 0.4f});
    wall({0.f, 0.f, -depth * 0.5f - 0.1f}, {width + 0.4f, 2.f, 0.2f});
    wall({0.f, 0.f, depth * 0.5f + 0.1f}, {width + 0.4f, 2.f, 0.2f});

    RandomSource& random = engine->random();
    for (int i = 0; i < kBodies; ++i) {
      Node& n = scene.CreateNode("body");
      n.SetLayer(LayerMask::NameToLayer("Unit"));
      n.SetPosition({random.Range(-width * 0.4f, width * 0.4f), 0.f, random.Range(-depth * 0.4f, depth * 0.4f)});
      auto& sphere = n.AddComponent<SphereCollider>();
      sphere.radius = 0.3f;
      sphere.material.bounciness = 1.f;
      sphere.material.dynamicFriction = sphere.material.staticFriction = 0.f;
      auto& rb = n.AddComponent<RigidBody>();
      rb.useGravity = false;
      rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
      rb.SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
      const float a = random.Range(0.f, 6.2831853f);
      rb.SetVelocity({std::cos(a) * kSpeed, 0.f, std::sin(a) * kSpeed});
      n.AddComponent<FlyingBody>();
    }
    // Picks from above, like the board's finger rays, landing on blocks.
    for (int i = 0; i < kRays; ++i)
      rays.push_back(Ray{{random.Range(-width * 0.5f, width * 0.5f), 10.f, random.Range(-depth * 0.5f, depth * 0.5f)},
                         {0.f, -1.f, 0.f}});
    world = &scene.System<PhysicsWorld>();
    for (int i = 0; i < 100; ++i) Step();  // warm: pools, pair caches and event lists at their working size
  }

  int Step() {
    world->FixedStep(0.02f);
    int hits = 0;
    RaycastHit hit;
    for (const Ray& r : rays) hits += world->Raycast(r, hit, 20.f, ~0, true) ? 1 : 0;
    return hits;
  }
};

void BM_LevelStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  long hits = 0;
  for (auto _ : state) hits += level.Step();
  benchmark::DoNotOptimize(hits);
  state.counters["triggerPairs"] = level.world->stats().triggerPairs;
}

BENCHMARK(BM_LevelStep)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
