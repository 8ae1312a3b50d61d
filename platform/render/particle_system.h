#pragma once
// ParticleSystem: CPU particles emitted in bursts and streams, simulated in
// Update (so game logic and tests see the same particles with or without a
// renderer) and drawn as camera-facing quads batched per material.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/gradient.h"
#include "platform/render/material.h"

namespace plat {

struct ParticleBurst {
  float time = 0.f;  // seconds into each loop of the system
  int count = 10;
  int cycles = 1;        // how many times it fires per loop
  float interval = 0.01f;  // seconds between cycles
};

class ParticleSystem : public Component {
 public:
  enum class Shape {
    Point,   // every particle from the centre, in a random direction
    Sphere,  // inside a sphere of `radius` (on its surface with emitFromEdge), moving outwards
    Hemisphere,  // the half of the sphere in front (+Z)
    Cone,    // from a disc of `radius` facing +Z, spreading up to `angle` degrees
    Circle,  // from a disc of `radius` in the node's horizontal (XZ) plane, moving outwards in it
    Box,     // inside `boxSize`, moving along +Z
  };
  enum class Space { Local, World };

  struct Particle {
    glm::vec3 position{0.f};  // in the simulation space
    glm::vec3 velocity{0.f};
    glm::vec4 startColor{1.f};
    float startSize = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
    float rotation = 0.f;  // degrees, around the view axis
  };

  // Main.
  float duration = 5.f;
  bool loop = true;
  // Plays at the first update after the component is enabled (each time), so
  // settings made right after AddComponent still count.
  bool playOnAwake = true;
  float startDelay = 0.f;
  MinMaxFloat startLifetime{5.f};
  MinMaxFloat startSpeed{5.f};
  MinMaxFloat startSize{1.f};
  MinMaxFloat startRotation{0.f};
  MinMaxColor startColor{glm::vec4(1.f)};
  float gravityModifier = 0.f;  // times the world gravity, -9.81 along Y
  Space simulationSpace = Space::Local;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  std::uint32_t randomSeed = 0;  // 0: a seed of its own per system

  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  // Shape.
  Shape shape = Shape::Cone;
  float radius = 1.f;
  float angle = 25.f;  // cone half-angle, degrees
  glm::vec3 boxSize{1.f};
  bool emitFromEdge = false;

  // Over lifetime (normalised age 0..1).
  Gradient colorOverLifetime;
  Curve sizeOverLifetime;
  Curve speedOverLifetime;

  // Rendering; null draws a soft round dot, blended.
  MaterialPtr material;

  // Playback. Play on a playing system does nothing; Play after Stop starts
  // again at time 0 (particles still alive keep flying).
  void Play(bool withChildren = true);
  // Draws its random stream anew, as a system made now would: a pooled effect
  // handed out again then looks like a fresh one.
  void Reseed();
  // Stops emitting; particles already out live to the end unless cleared.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  // Advances the system by dt seconds (Update does this with the frame's delta).
  void Simulate(float dt);

  // The most particles these settings can have alive at once (at most maxParticles).
  int MostAlive() const;

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const;
  float time() const { return time_; }  // seconds into the current loop
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // What a particle looks like now (inline: the renderer asks for every particle).
  float CurrentSize(const Particle& p) const { return p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime); }
  glm::vec4 CurrentColor(const Particle& p) const { return p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime); }
  // World-space position of a particle.
  glm::vec3 WorldPosition(const Particle& p) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();
  void RunBursts(float from, float to);
  float Random01();
  template <typename F>
  void ForSelfAndChildren(bool withChildren, F&& f);

  std::vector<Particle> particles_;
  float time_ = 0.f;
  float delayLeft_ = 0.f;
  double emitCarry_ = 0.0;
  std::uint32_t rng_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool autoPlayPending_ = false;
};

}  // namespace plat
