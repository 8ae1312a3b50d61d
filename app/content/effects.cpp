/*
 * Sets up particle systems in code, one function per effect. A function writes just the fields its
 * look needs, so it expects a newly made system; values left from another effect would show
 * through. Except for Celebration, the effects start from OneBurst and then add their shape,
 * motion and colours. Register makes the digging effect available as a template.
 */
#include "app/content/effects.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/render/particle_system.h"

namespace {

// The steady rate is set to 0 so that particles come from the burst alone, and looping is off so
// that it is not repeated.
void OneBurst(plat::ParticleSystem& fx, int count, float duration) {
  fx.loop = false;
  fx.duration = duration;
  fx.rateOverTime = 0.f;
  fx.bursts = {plat::ParticleBurst{0.f, count, 1, 0.01f}};
}

}  // namespace

void Effects::Dig(plat::ParticleSystem& fx) {
  OneBurst(fx, 7, 0.6f);
  fx.shape = plat::ParticleSystem::Shape::Hemisphere;
  fx.radius = 0.25f;
  fx.startLifetime = plat::MinMaxFloat(0.35f, 0.6f);
  fx.startSpeed = plat::MinMaxFloat(1.8f, 3.2f);
  fx.startSize = plat::MinMaxFloat(0.09f, 0.18f);
  fx.startColor = plat::MinMaxColor(glm::vec4(0.62f, 0.4f, 0.22f, 1.f), glm::vec4(0.9f, 0.66f, 0.38f, 1.f));
  fx.gravityModifier = 1.2f;
  // Grains shrink but don't fade: one that starts at 0.18 ends at 0.072, small enough to vanish
  // without a colour curve.
  fx.sizeOverLifetime = plat::Curve::Linear(1.f, 0.4f);
}

void Effects::Sparkle(plat::ParticleSystem& fx, glm::vec4 color, int count) {
  OneBurst(fx, count, 0.8f);
  fx.shape = plat::ParticleSystem::Shape::Circle;
  fx.radius = 0.45f;
  fx.startLifetime = plat::MinMaxFloat(0.5f, 0.8f);
  fx.startSpeed = plat::MinMaxFloat(0.6f, 1.6f);
  fx.startSize = plat::MinMaxFloat(0.1f, 0.22f);
  // Start colours lie between the caller's colour and a pale yellow, so sparkles of any colour
  // keep some light ones.
  fx.startColor = plat::MinMaxColor(color, glm::vec4(1.f, 1.f, 0.9f, 1.f));
  fx.gravityModifier = -0.35f;  // they drift up
  fx.colorOverLifetime = plat::Gradient::FadeOut();
  fx.sizeOverLifetime = plat::Curve::Linear(1.f, 0.2f);
}

void Effects::Explosion(plat::ParticleSystem& fx, float radius) {
  OneBurst(fx, 46, 1.f);
  fx.shape = plat::ParticleSystem::Shape::Sphere;
  // The radius affects just where particles are born: 2 gives a sphere of 0.6. Speed, size and
  // lifetime stay the same, so a larger blast doesn't throw its particles faster.
  fx.radius = radius * 0.3f;
  fx.startLifetime = plat::MinMaxFloat(0.45f, 0.9f);
  fx.startSpeed = plat::MinMaxFloat(2.5f, 5.5f);
  fx.startSize = plat::MinMaxFloat(0.3f, 0.6f);
  fx.startColor = plat::MinMaxColor(glm::vec4(1.f, 0.85f, 0.3f, 1.f), glm::vec4(1.f, 0.45f, 0.1f, 1.f));
  fx.colorOverLifetime = plat::Gradient{{{0.f, glm::vec4(1.f)}, {0.45f, glm::vec4(0.9f, 0.5f, 0.3f, 1.f)},
                                        {1.f, glm::vec4(0.35f, 0.33f, 0.32f, 0.f)}}};
  fx.sizeOverLifetime = plat::Curve{{{0.f, 0.6f}, {0.3f, 1.2f}, {1.f, 1.6f}}};
  // A fast start that brakes hard: a particle at 5.5 is down to 1.375 halfway through its life and
  // 0.55 at its end.
  fx.speedOverLifetime = plat::Curve{{{0.f, 1.f}, {0.5f, 0.25f}, {1.f, 0.1f}}};
}

void Effects::Shards(plat::ParticleSystem& fx, glm::vec4 color) {
  OneBurst(fx, 26, 1.2f);
  fx.shape = plat::ParticleSystem::Shape::Sphere;
  fx.radius = 0.3f;
  fx.startLifetime = plat::MinMaxFloat(0.5f, 1.f);
  fx.startSpeed = plat::MinMaxFloat(2.5f, 5.f);
  fx.startSize = plat::MinMaxFloat(0.1f, 0.24f);
  fx.startColor = plat::MinMaxColor(color, glm::vec4(1.f));
  fx.gravityModifier = 1.4f;
  // The keys differ in alpha alone, so shards keep their colour, stay solid for 70% of their life
  // and then fade.
  fx.colorOverLifetime = plat::Gradient{{{0.f, glm::vec4(1.f)}, {0.7f, glm::vec4(1.f)}, {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}}};
}

void Effects::Celebration(plat::ParticleSystem& fx, float delay) {
  // Does not start by itself; something has to play it. The delay lets several of these go off one
  // after another.
  fx.playOnAwake = false;
  fx.loop = false;
  fx.duration = 2.f;
  fx.startDelay = delay;
  fx.rateOverTime = 0.f;
  fx.bursts = {plat::ParticleBurst{0.f, 40, 3, 0.45f}};
  fx.shape = plat::ParticleSystem::Shape::Cone;
  fx.angle = 30.f;
  fx.radius = 0.3f;
  fx.startLifetime = plat::MinMaxFloat(1.2f, 1.9f);
  fx.startSpeed = plat::MinMaxFloat(6.f, 9.f);
  fx.startSize = plat::MinMaxFloat(0.22f, 0.4f);
  fx.startColor = plat::MinMaxColor(glm::vec4(1.f, 0.82f, 0.2f, 1.f), glm::vec4(1.f, 0.4f, 0.65f, 1.f));
  fx.gravityModifier = 0.8f;
  // In world space, particles already in the air don't follow the node if it moves.
  fx.simulationSpace = plat::ParticleSystem::Space::World;
  fx.colorOverLifetime = plat::Gradient{{{0.f, glm::vec4(1.f)}, {0.75f, glm::vec4(1.f)}, {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}}};
}

void Effects::Puff(plat::ParticleSystem& fx) {
  OneBurst(fx, 22, 1.f);
  fx.shape = plat::ParticleSystem::Shape::Sphere;
  fx.radius = 0.3f;
  fx.startLifetime = plat::MinMaxFloat(0.5f, 0.9f);
  fx.startSpeed = plat::MinMaxFloat(0.8f, 1.8f);
  fx.startSize = plat::MinMaxFloat(0.25f, 0.45f);
  fx.startColor = plat::MinMaxColor(glm::vec4(0.55f, 0.55f, 0.6f, 1.f), glm::vec4(0.85f, 0.85f, 0.9f, 1.f));
  fx.gravityModifier = -0.2f;
  fx.colorOverLifetime = plat::Gradient::FadeOut();
  // Smoke spreads as it fades: a particle of 0.45 goes from 0.315 to 0.675.
  fx.sizeOverLifetime = plat::Curve::Linear(0.7f, 1.5f);
}

void Effects::Register(plat::TemplateRegistry& templates) {
  templates.Register(kDigFxTemplate, [](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
    plat::Node& fx = scene.CreateNode(kDigFxTemplate, parent);
    // The node stays inactive while the system is added and set up, so it can't start with default
    // values; activating it last lets it begin with Dig's.
    fx.SetActive(false);
    Dig(fx.AddComponent<plat::ParticleSystem>());
    fx.SetActive(true);
    return fx;
  });
}
