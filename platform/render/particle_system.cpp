#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/render/render_list.h"

namespace plat {
namespace {
constexpr float kGravity = -9.81f;
constexpr float kMinDuration = 0.05f;
// Outside any engine (a system built by hand): per thread, so that an engine
// on another thread leaves this one's seeds as they were.
thread_local std::uint32_t g_seedCounter = 0;
}  // namespace

float ParticleSystem::Random01() {
  // xorshift32: particles keep their own stream, so effects never shift the game's seeded randoms.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (1.f / 16777216.f);
}

namespace {
// The systems on a node and its subtree, inactive parts included, in the order
// GetComponentsInChildren lists them (the node's own, then each child's subtree).
void CollectSystems(const Node& n, std::vector<ParticleSystem*>& out) {
  n.GetComponents(out);
  for (const Node* child : n.children()) CollectSystems(*child, out);
}
// Kept between calls, so that playing an effect allocates nothing.
thread_local std::vector<ParticleSystem*> g_systems;
thread_local bool g_systemsInUse = false;
}  // namespace

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  if (g_systemsInUse) {  // never from the calls here; a list of its own if it ever were
    for (ParticleSystem* p : node().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
    return;
  }
  g_systemsInUse = true;
  g_systems.clear();
  CollectSystems(node(), g_systems);
  for (ParticleSystem* p : g_systems) f(*p);
  g_systemsInUse = false;
}

void ParticleSystem::Awake() { Reseed(); }

void ParticleSystem::Reseed() {
  const std::uint32_t n = Engine::HasCurrent() ? Engine::Current().NextParticleSeed() : ++g_seedCounter;
  rng_ = randomSeed != 0 ? randomSeed : 0x9E3779B9u * n;
  if (rng_ == 0) rng_ = 1;
}

int ParticleSystem::MostAlive() const {
  // A stream holds rate x lifetime at once (no more than a loop's worth when it
  // does not loop); every burst of a loop may still be alive on top of it.
  const float lifetime = std::max(startLifetime.min, startLifetime.max);
  const float streamSeconds = loop ? lifetime : std::min(lifetime, std::max(duration, kMinDuration));
  double most = emissionEnabled ? std::ceil(static_cast<double>(std::max(0.f, rateOverTime)) * std::max(0.f, streamSeconds)) + 1.0 : 0.0;
  for (const ParticleBurst& b : bursts) most += static_cast<double>(std::max(0, b.count)) * std::max(1, b.cycles);
  return static_cast<int>(std::min<double>(most, std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
  scene().System<RenderList>().Add(this);
  autoPlayPending_ = true;
  SetHookResting(kUpdateHook, false);
}

void ParticleSystem::OnDisable() {
  if (auto* list = scene().FindSystem<RenderList>()) list->Remove(this);
  playing_ = paused_ = false;
  particles_.clear();
}

void ParticleSystem::Update() {
  if (autoPlayPending_) {
    autoPlayPending_ = false;
    if (playOnAwake) Play(false);
  }
  const TimeState& t = scene().engine().time();
  Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  // Paused, or stopped with nothing alive: the updates to come would do nothing
  // until Play, Emit or enabling it again, which wake it. A level keeps hundreds
  // of pooled effects resting like this between uses.
  if (paused_ || (!playing_ && particles_.empty())) SetHookResting(kUpdateHook, true);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.paused_) {
      p.paused_ = false;
      p.playing_ = true;
      p.SetHookResting(kUpdateHook, false);
      return;
    }
    if (p.playing_) return;
    p.SetHookResting(kUpdateHook, false);
    // Room for what the settings can have alive, made when it starts playing (the
    // settings are final by then), so a warm system never grows mid-run.
    if (const auto most = static_cast<std::size_t>(p.MostAlive()); p.particles_.capacity() < most) p.particles_.reserve(most);
    p.playing_ = true;
    p.time_ = 0.f;
    p.delayLeft_ = p.startDelay;
    p.emitCarry_ = 0.0;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
    p.playing_ = p.paused_ = false;
    if (clear) p.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.playing_ || !p.particles_.empty()) {
      p.paused_ = true;
      p.playing_ = false;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::isEmitting() const {
  return playing_ && emissionEnabled && (loop || time_ < std::max(duration, kMinDuration));
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  SetHookResting(kUpdateHook, false);
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  glm::vec3 pos(0.f), dir(0.f, 0.f, 1.f);
  auto randomDirection = [this] {
    const float z = Random01() * 2.f - 1.f;
    const float a = Random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return glm::vec3(r * std::cos(a), r * std::sin(a), z);
  };
  auto randomInDisc = [this](float rad) {
    const float a = Random01() * glm::two_pi<float>();
    const float r = (emitFromEdge ? 1.f : std::sqrt(Random01())) * rad;
    return glm::vec2(r * std::cos(a), r * std::sin(a));
  };
  switch (shape) {
    case Shape::Point:
      dir = randomDirection();
      break;
    case Shape::Sphere:
    case Shape::Hemisphere:
      dir = randomDirection();
      if (shape == Shape::Hemisphere) dir.z = std::abs(dir.z);
      pos = dir * radius * (emitFromEdge ? 1.f : std::cbrt(Random01()));
      break;
    case Shape::Cone: {
      const float spread = std::tan(glm::radians(std::clamp(angle, 0.f, 89.f)));
      if (radius > 1e-5f) {
        const glm::vec2 d = randomInDisc(radius);
        pos = glm::vec3(d, 0.f);
        dir = glm::normalize(glm::vec3(d / radius * spread, 1.f));
      } else {
        const glm::vec2 d = randomInDisc(1.f);
        dir = glm::normalize(glm::vec3(d * spread, 1.f));
      }
      break;
    }
    case Shape::Circle: {
      const glm::vec2 d = randomInDisc(radius);
      pos = glm::vec3(d.x, 0.f, d.y);
      const float len = glm::length(d);
      dir = len > 1e-6f ? glm::vec3(d.x / len, 0.f, d.y / len) : glm::vec3(1.f, 0.f, 0.f);
      break;
    }
    case Shape::Box:
      pos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
      break;
  }
  const glm::vec3 velocity = dir * startSpeed.Lerp(Random01());
  if (simulationSpace == Space::World) {
    p.position = node().TransformPoint(pos);
    p.velocity = node().TransformDirection(velocity);
  } else {
    p.position = pos;
    p.velocity = velocity;
  }
  p.lifetime = std::max(1e-3f, startLifetime.Lerp(Random01()));
  p.startSize = startSize.Lerp(Random01());
  p.startColor = startColor.Lerp(Random01());
  p.rotation = startRotation.Lerp(Random01());
  particles_.push_back(p);
}

void ParticleSystem::RunBursts(float from, float to) {
  for (const ParticleBurst& b : bursts)
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      const float at = b.time + static_cast<float>(c) * b.interval;
      if (at >= from && at < to) Emit(b.count);
    }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0.f) return;
  // A stopped system with nothing alive has nothing to move or emit: a level's
  // pooled effects rest like this between uses, hundreds of them every frame.
  if (!playing_ && particles_.empty()) return;
  // Move what is alive first, so newly emitted particles start at the emitter.
  glm::vec3 gravity(0.f, kGravity * gravityModifier, 0.f);
  if (simulationSpace == Space::Local && gravityModifier != 0.f && !particles_.empty())
    gravity = glm::inverse(node().rotation()) * gravity;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * (speedOverLifetime.Evaluate(p.age / p.lifetime) * dt);
    ++i;
  }
  if (!playing_) return;
  float step = dt;
  if (delayLeft_ > 0.f) {
    const float d = std::min(delayLeft_, step);
    delayLeft_ -= d;
    step -= d;
  }
  const float length = std::max(duration, kMinDuration);
  while (step > 0.f && playing_) {
    if (!loop && time_ >= length) break;
    const float seg = std::min(step, length - time_);
    if (emissionEnabled) {
      emitCarry_ += static_cast<double>(rateOverTime) * seg;
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= n;
      Emit(n);
      RunBursts(time_, time_ + seg);
    }
    time_ += seg;
    step -= seg;
    if (loop && time_ >= length) time_ = 0.f;
  }
  if (!loop && time_ >= length && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == Space::World ? p.position : node().TransformPoint(p.position);
}

}  // namespace plat
