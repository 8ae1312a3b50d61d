// Physics steps.
//
//   BM_LevelStep/N     one step of a level-shaped scene: a grid of N static
//                      trigger blocks (0.5 in size, 40 columns), four walls, 18
//                      fast continuous bodies flying and bouncing at constant
//                      speed, and 18 ray casts. Each iteration is one fixed step
//                      with its contacts dispatched to the bodies' handlers, then
//                      the rays.
//   BM_ShootingStep/N  the steps of shipped shooting level N (shooting_00N) in
//                      the middle of a headless run of a full board: every fixed
//                      step's physics step and contact dispatch from the first
//                      volley for six seconds (or to the run's end); p99_ms over
//                      those steps, bodies = rigid bodies in the world, median
//                      and peak.
//
// Run: physics_bench --benchmark_filter=Shooting --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/physics/physics.h"
#include "bench/bench_game.h"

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

// Scene systems step in the order they were made: one made before the physics
// world and one after it bracket every physics step.
struct StepClock {
  double startedAt = 0.0;
  std::vector<double> stepMs;
  bool recording = false;
};
StepClock gStepClock;
struct StepClockStart final : SceneSystem {
  explicit StepClockStart(Scene&) {}
  void FixedStep(float) override { gStepClock.startedAt = bench::ThreadCpuSeconds(); }
};
struct StepClockStop final : SceneSystem {
  explicit StepClockStop(Scene&) {}
  void FixedStep(float) override {
    if (gStepClock.recording) gStepClock.stepMs.push_back((bench::ThreadCpuSeconds() - gStepClock.startedAt) * 1e3);
  }
};

void BM_ShootingStep(benchmark::State& state) {
  const std::string level = "shooting_00" + std::to_string(state.range(0));
  state.SetLabel(level);
  std::vector<double> bodies;
  gStepClock = StepClock{};
  for (auto _ : state) {
    bench::GameSession session(bench::FullBoard(3), false, [](Engine& e) { e.scene().System<StepClockStart>(); });
    session.engine->scene().System<StepClockStop>();
    session.PlayOnly(level);
    if (session.game->units().size() != 18 || !session.game->Start()) {
      state.SkipWithError("the board did not start with 18 units");
      return;
    }
    PhysicsWorld& world = session.engine->scene().System<PhysicsWorld>();
    session.game->Run(0.6);  // the units' first volley
    gStepClock.recording = true;
    for (int frame = 0; frame < 60 * 6 && !session.game->runEnded(); ++frame) {
      session.engine->Frame();
      bodies.push_back(world.stats().bodies);
    }
    gStepClock.recording = false;
    double seconds = 0.0;
    for (double ms : gStepClock.stepMs) seconds += ms * 1e-3;
    state.SetIterationTime(seconds);
  }
  state.counters["p99_ms"] = bench::Quantile(gStepClock.stepMs, 0.99);
  state.counters["p50_ms"] = bench::Quantile(gStepClock.stepMs, 0.5);
  state.counters["worst_ms"] = bench::Worst(gStepClock.stepMs);
  state.counters["steps"] = static_cast<double>(gStepClock.stepMs.size());
  state.counters["bodies"] = bench::Quantile(bodies, 0.5);
  state.counters["bodies_peak"] = bench::Worst(bodies);
}
BENCHMARK(BM_ShootingStep)->Arg(1)->Arg(2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
