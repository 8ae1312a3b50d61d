// Particles simulate headless, on the driven clock, exactly as with a renderer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/node.h"
#include "platform/render/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::ParticleSystem;

// Runs particle systems on the engine's driven clock and compares their counts, play state,
// positions and curve values with figures worked out by hand, or with a twin stepped by hand. A
// test takes a system from Make, or builds the nodes itself where the hierarchy or activation
// matters, sets fields, advances time with Frames or Run, and reads the result. Make turns off
// streaming and speed, so the particles seen come from what the test asked for. Tolerances cover
// whole-frame stepping.
class ParticleTest : public testsupport::EngineTest {
 protected:
  // A system that emits nothing until told, with particles that live 1 s and do not move.
  ParticleSystem& Make(bool playOnAwake = true) {
    plat::Node& n = scene().CreateNode("Fx");
    auto& ps = n.AddComponent<ParticleSystem>();
    // Set after AddComponent on an active node, yet Make(false) must yield a system that is still
    // not playing a frame later, so the flag has to be read after this point.
    ps.playOnAwake = playOnAwake;
    ps.rateOverTime = 0.f;
    ps.startLifetime = 1.f;
    ps.startSpeed = 0.f;
    ps.shape = ParticleSystem::Shape::Point;
    return ps;
  }
};

TEST_F(ParticleTest, BurstsFireAtTheirTimeAndParticlesDieAtTheirLifetime) {
  ParticleSystem& ps = Make();
  // With looping on, the burst at 0 would fire again at 2 s, and the last check would find ten
  // particles alive and the system playing.
  ps.loop = false;
  ps.duration = 2.f;
  // The second burst gives 5 at 0.5 s and 5 more 0.25 s later. Counts go 10, 15, 20, then 10 once
  // the first ten pass 1 s; the two fives end near 1.5 s and 1.75 s, before the 2 s duration does.
  ps.bursts = {{0.f, 10}, {0.5f, 5, 2, 0.25f}};
  Frames(1);
  EXPECT_EQ(ps.particleCount(), 10);
  Run(0.5);  // t = 0.5: the second burst's first cycle
  EXPECT_EQ(ps.particleCount(), 15);
  Run(0.25);  // its second cycle
  EXPECT_EQ(ps.particleCount(), 20);
  Run(0.3);  // t = 1.05: the first ten have lived their second
  EXPECT_EQ(ps.particleCount(), 10);
  EXPECT_TRUE(ps.isPlaying());
  Run(1.5);  // past the duration and every lifetime
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, RateOverTimeStreamsAndLoopingRepeatsBursts) {
  ParticleSystem& ps = Make();
  ps.rateOverTime = 30.f;
  // Far longer than the run, so nothing dies and the live count equals the number emitted: 30 * 2
  // + 100 * 2 = 260. The tolerance of 2 absorbs rate rounding but not a missing or extra burst of
  // 100.
  ps.startLifetime = 100.f;
  ps.duration = 1.f;
  ps.loop = true;
  ps.bursts = {{0.f, 100}};
  Run(2.0);
  // 30 a second for two seconds, plus the burst at the start of each of two loops.
  EXPECT_NEAR(ps.particleCount(), 260, 2);
  EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleTest, StopEndsEmissionButLetsParticlesLiveClearRemovesThem) {
  ParticleSystem& ps = Make();
  ps.rateOverTime = 60.f;
  ps.startLifetime = 0.5f;
  // Shorter than the 0.5 s lifetime, so about 60 * 0.25 = 15 particles are out and none has died
  // yet.
  Run(0.25);
  const int alive = ps.particleCount();
  EXPECT_GT(alive, 10);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  Frames(1);
  EXPECT_LE(ps.particleCount(), alive);
  EXPECT_GT(ps.particleCount(), 0);
  // Longer than the whole lifetime, so even a particle emitted just before Stop is gone.
  Run(0.6);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  Run(0.1);
  EXPECT_GT(ps.particleCount(), 0);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, EmitWorksWhileStoppedAndTheCapHolds) {
  ParticleSystem& ps = Make(false);
  ps.maxParticles = 50;
  Frames(1);
  EXPECT_FALSE(ps.isPlaying());
  // The cap cuts 80 to 50, and the 30 refused are not made up later. The stopped system still ages
  // what it holds: all 50 remain at 0.5 s and are gone at 1.1 s, past their 1 s lifetime.
  ps.Emit(80);
  EXPECT_EQ(ps.particleCount(), 50);
  Run(0.5);
  EXPECT_EQ(ps.particleCount(), 50);
  Run(0.6);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, PlayOnAwakePlaysWhenEnabledAndDeactivationClears) {
  plat::Node& n = scene().CreateNode("Fx");
  // Inactive before the component is added, so the burst and rate are in place by the time
  // activation starts the system.
  n.SetActive(false);
  auto& ps = n.AddComponent<ParticleSystem>();
  ps.bursts = {{0.f, 3}};
  ps.rateOverTime = 0.f;
  EXPECT_FALSE(ps.isPlaying());
  n.SetActive(true);
  Frames(1);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 3);
  n.SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, GravityAndSpeedMoveParticlesInWorldOrLocalSpace) {
  struct Case {
    ParticleSystem::Space space;
    float expectedX;  // after the emitter moves 5 along X
  } cases[] = {{ParticleSystem::Space::World, 0.f}, {ParticleSystem::Space::Local, 5.f}};
  for (const Case& c : cases) {
    ParticleSystem& ps = Make();
    ps.simulationSpace = c.space;
    ps.gravityModifier = 1.f;
    ps.startLifetime = 10.f;
    ps.Emit(1);
    Run(1.0);
    const glm::vec3 p = ps.WorldPosition(ps.particles()[0]);
    EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.2f);  // fell under gravity for a second
    // No time passes between this move and the next read, so the change in X comes only from how
    // WorldPosition treats the space: a world particle stays at 0, a local one is carried to 5.
    ps.node().SetPosition({5.f, 0.f, 0.f});
    EXPECT_NEAR(ps.WorldPosition(ps.particles()[0]).x, c.expectedX, 1e-4f);
  }
}

TEST_F(ParticleTest, ShapesEmitFromWhereTheySay) {
  ParticleSystem& ps = Make(false);
  ps.startSpeed = 1.f;
  ps.startLifetime = 10.f;
  ps.radius = 2.f;
  ps.shape = ParticleSystem::Shape::Sphere;
  ps.emitFromEdge = true;
  // Time is not advanced in this test, so positions and velocities are those given at emission.
  ps.Emit(50);
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(glm::length(p.position), 2.f, 1e-3f);
    EXPECT_GT(glm::dot(p.position, p.velocity), 0.f);  // outwards
  }
  // Without this the sphere's particles would be held to the cone's limits and fail.
  ps.Clear();
  ps.shape = ParticleSystem::Shape::Cone;
  ps.angle = 20.f;
  ps.emitFromEdge = false;
  ps.Emit(50);
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(p.position.z, 0.f, 1e-5f);
    EXPECT_LE(glm::length(p.position), 2.f + 1e-4f);
    // The cone opens along +Z, so a direction at most 20 degrees off the axis has a unit Z of at
    // least cos 20, about 0.94.
    EXPECT_GE(glm::normalize(p.velocity).z, std::cos(glm::radians(20.f)) - 1e-3f);
  }
  ps.Clear();
  ps.shape = ParticleSystem::Shape::Circle;
  ps.Emit(50);
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(p.position.y, 0.f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 0.f, 1e-5f);
  }
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirCurvesOverLife) {
  ParticleSystem& ps = Make();
  ps.startSize = 2.f;
  ps.startColor = glm::vec4(1.f, 0.5f, 0.f, 1.f);
  ps.colorOverLifetime = plat::Gradient::FadeOut();
  ps.sizeOverLifetime = plat::Curve::Linear(1.f, 0.f);
  ps.startLifetime = 1.f;
  ps.Emit(1);
  Run(0.5);
  const auto& p = ps.particles()[0];
  // At half its life the size is 2 * 0.5 = 1 and alpha has fallen from 1 to 0.5. Green must keep
  // its starting 0.5, since the fade touches only alpha, hence the much tighter tolerance.
  EXPECT_NEAR(ps.CurrentSize(p), 1.f, 0.05f);
  EXPECT_NEAR(ps.CurrentColor(p).a, 0.5f, 0.05f);
  EXPECT_NEAR(ps.CurrentColor(p).g, 0.5f, 1e-5f);
}

TEST_F(ParticleTest, UnscaledTimeKeepsGoingWhenTheGameIsPaused) {
  ParticleSystem& scaled = Make();
  ParticleSystem& unscaled = Make();
  unscaled.useUnscaledTime = true;
  scaled.rateOverTime = unscaled.rateOverTime = 10.f;
  scaled.startLifetime = unscaled.startLifetime = 100.f;
  // Scaled time stands still while frames go on, so one second gives the unscaled system 10 * 1
  // particles and the other none.
  engine().time().timeScale = 0.f;
  Run(1.0);
  EXPECT_EQ(scaled.particleCount(), 0);
  EXPECT_NEAR(unscaled.particleCount(), 10, 1);
}

// A system resting between uses is passed over by the frame. Against a twin
// the frame never updates (disabled) and the test simulates by hand every
// frame, as Update would: after each frame of each sequence both hold the
// same particles to the bit, whichever call ends a rest.
TEST_F(ParticleTest, ARestingSystemWakesForEveryCallThatGivesItWorkAndMatchesOneSimulatedEveryFrame) {
  enum class Op { Play, Stop, StopClear, Pause, Emit, Clear };
  struct Step {
    int frame;
    Op op;
  };
  struct Case {
    const char* name;
    bool loop;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"played again after it ran out", false, {{0, Op::Play}, {90, Op::Play}, {95, Op::Stop}, {150, Op::Play}}},
      {"emitted into while stopped", false, {{3, Op::Emit}, {60, Op::Emit}, {62, Op::Emit}, {100, Op::Play}}},
      {"paused and played on", true, {{0, Op::Play}, {10, Op::Pause}, {40, Op::Play}, {50, Op::Pause}, {51, Op::Emit}, {80, Op::Play}}},
      {"stopped, drained, cleared, played", true, {{0, Op::Play}, {20, Op::Stop}, {70, Op::Clear}, {75, Op::Play}, {90, Op::StopClear}, {120, Op::Emit}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* twins[2];
    for (ParticleSystem*& ps : twins) {
      ps = &Make(false);
      ps->loop = c.loop;
      ps->duration = 0.3f;
      ps->rateOverTime = 40.f;
      ps->startLifetime = plat::MinMaxFloat(0.2f, 0.4f);
      ps->startSpeed = 2.f;
      ps->gravityModifier = 0.5f;
      // Lifetimes are drawn from a range, so the twins can only match if both start from the same
      // random sequence.
      ps->randomSeed = 77;
      ps->Reseed();
    }
    ParticleSystem& framed = *twins[0];
    ParticleSystem& byHand = *twins[1];
    // Keeps the frame from updating this twin, which would otherwise advance twice a frame. It is
    // done before the first step, while there are no particles to lose.
    byHand.SetEnabled(false);
    std::size_t next = 0;
    for (int frame = 0; frame < 180; ++frame) {
      // Steps must be listed in frame order, as only the next one is looked at; a step out of
      // order would block those after it, which the check on next at the end reports. Both twins
      // get the call before the frame runs, so it takes effect in the same update.
      for (; next < c.steps.size() && c.steps[next].frame == frame; ++next)
        for (ParticleSystem* ps : twins) switch (c.steps[next].op) {
            case Op::Play: ps->Play(); break;
            case Op::Stop: ps->Stop(); break;
            case Op::StopClear: ps->Stop(true, true); break;
            case Op::Pause: ps->Pause(); break;
            case Op::Emit: ps->Emit(4); break;
            case Op::Clear: ps->Clear(); break;
          }
      Frames(1);
      // Comes after Frames so that deltaTime is the one the framed twin has just used.
      byHand.Simulate(engine().time().deltaTime);
      // Has to stop the test on a mismatch, since the loop below indexes both particle lists by
      // this one count.
      ASSERT_EQ(framed.particleCount(), byHand.particleCount()) << "frame " << frame;
      ASSERT_EQ(framed.isPlaying(), byHand.isPlaying()) << "frame " << frame;
      ASSERT_EQ(framed.time(), byHand.time()) << "frame " << frame;
      for (int i = 0; i < framed.particleCount(); ++i) {
        const ParticleSystem::Particle &a = framed.particles()[i], &b = byHand.particles()[i];
        ASSERT_EQ(a.position, b.position) << "frame " << frame;
        ASSERT_EQ(a.velocity, b.velocity) << "frame " << frame;
        ASSERT_EQ(a.age, b.age) << "frame " << frame;
        ASSERT_EQ(a.lifetime, b.lifetime) << "frame " << frame;
      }
    }
    EXPECT_EQ(next, c.steps.size());
  }
}

TEST_F(ParticleTest, CallsWithChildrenReachTheWholeSubtreeInactivePartsIncludedAndOthersOnlyTheSystem) {
  ParticleSystem& root = Make(false);
  plat::Node& child = scene().CreateNode("Child", &root.node());
  plat::Node& hidden = scene().CreateNode("Hidden", &child);
  auto& a = child.AddComponent<ParticleSystem>();
  auto& b = hidden.AddComponent<ParticleSystem>();
  hidden.SetActive(false);
  ParticleSystem* all[] = {&root, &a, &b};
  for (ParticleSystem* ps : all) ps->playOnAwake = false;
  Frames(1);
  // Only the root may start here; the Stop(false) below returns it to rest, so the later checks
  // begin with the whole tree stopped.
  root.Play(false);
  EXPECT_TRUE(root.isPlaying());
  EXPECT_FALSE(a.isPlaying());
  root.Stop(false);
  root.Play();  // twice over, so that a kept list of systems is reused
  root.Stop();
  root.Play();
  for (ParticleSystem* ps : all) EXPECT_TRUE(ps->isPlaying());
  root.Pause();
  for (ParticleSystem* ps : all) EXPECT_TRUE(ps->isPaused());
  root.Stop();
  for (ParticleSystem* ps : all) EXPECT_TRUE(ps->isStopped());
}

}  // namespace
