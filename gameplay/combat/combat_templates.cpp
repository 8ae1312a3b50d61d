/*
 * Builds the node trees of balls, explosions, popups and the death effect on demand: Register
 * stores one builder per name, and each builder runs when the registry is asked for that name.
 * Every builder follows the same order: create the node, switch it off, add and wire its
 * components, switch it on. That way no component wakes with its pointers or settings half filled.
 * Meshes and materials are shared from the looks, not copied here.
 */
#include "gameplay/combat/combat_templates.h"

#include "gameplay/combat/ball.h"
#include "gameplay/combat/combat_looks.h"
#include "gameplay/combat/damage_popup.h"
#include "gameplay/combat/effect_lifetime.h"
#include "gameplay/combat/enemy_ball.h"
#include "gameplay/combat/facing_canvas.h"
#include "gameplay/combat/fade_away.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_factory.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "sdk/pools/pool_object.h"

namespace {

using Looks = std::shared_ptr<const CombatLooks>;

// An unknown name falls back to layer 0, so the node still gets a valid index.
int Layer(const char* name) {
  const int layer = plat::LayerMask::NameToLayer(name);
  return layer < 0 ? 0 : layer;
}

// With no gravity, no drag and a locked height, a body keeps its velocity in the plane until
// something changes it. Continuous detection keeps a fast ball from passing a thin collider
// between two steps: at speed 8 a 0.02 s step already covers 0.16 units.
plat::RigidBody& FlyingBody(plat::Node& n) {
  auto& rb = n.AddComponent<plat::RigidBody>();
  rb.useGravity = false;
  rb.drag = 0.f;
  rb.angularDrag = 0.f;
  rb.constraints = plat::RigidbodyConstraints::FreezePositionY | plat::RigidbodyConstraints::FreezeRotation;
  rb.SetCollisionDetectionMode(plat::CollisionDetectionMode::Continuous);
  return rb;
}

plat::Node& BuildBall(plat::Scene& scene, plat::Node* parent, const CombatLooks& looks) {
  plat::Node& n = scene.CreateNode(CombatTemplates::kBall, parent);
  n.SetActive(false);
  n.SetLayer(Layer("Ball"));
  n.AddComponent<Quenvo::PoolObject>();
  auto& rb = FlyingBody(n);
  auto& sphere = n.AddComponent<plat::SphereCollider>();
  sphere.radius = CombatTemplates::kBallRadius;
  // Walls and enemies send a ball back as fast as it came.
  sphere.material.bounciness = 1.f;
  // The combine modes settle the contact whatever the other collider's material says: the larger
  // bounciness is the ball's 1, the smaller friction is its 0.
  sphere.material.bounceCombine = plat::PhysicMaterialCombine::Maximum;
  sphere.material.dynamicFriction = sphere.material.staticFriction = 0.f;
  sphere.material.frictionCombine = plat::PhysicMaterialCombine::Minimum;
  auto& ball = n.AddComponent<Ball>();
  ball._rigidbody = &rb;
  ball.speed = CombatTemplates::kBallSpeed;
  // Both tables run in tier order, so index t joins a model, its explosion and its look. A further
  // tier needs an entry in each table and in kBallExplosion; a missing one would be a null pointer
  // written through in the loop.
  plat::Node** models[Ball::kTierCount] = {&ball.tier0Model, &ball.tier1Model, &ball.tier2Model, &ball.tier3Model};
  plat::TemplateRef* explosions[Ball::kTierCount] = {&ball.tier0explosionTemplate, &ball.tier1explosionTemplate,
                                                      &ball.tier2explosionTemplate, &ball.tier3explosionTemplate};
  for (int t = 0; t < Ball::kTierCount; ++t) {
    plat::Node& model = scene.CreateNode("Tier" + std::to_string(t), &n);
    auto& r = model.AddComponent<plat::MeshRenderer>();
    r.mesh = looks.ballMeshes[static_cast<std::size_t>(t)];
    r.material = looks.ballMaterials[static_cast<std::size_t>(t)];
    model.SetActive(false);
    *models[t] = &model;
    *explosions[t] = plat::TemplateRef{CombatTemplates::kBallExplosion[t]};
  }
  n.SetActive(true);
  return n;
}

// The emission rate is 0, so the sparks come from the single burst at time 0. Speed and size are
// upper bounds: speed 4 and size 0.2 give 2 to 4 and 0.12 to 0.2. The longest spark lives 0.6 s,
// within the kEffectSeconds after which the effect goes.
plat::ParticleSystem& Burst(plat::Node& n, glm::vec4 color, int count, float speed, float size) {
  auto& fx = n.AddComponent<plat::ParticleSystem>();
  fx.loop = false;
  fx.duration = 0.6f;
  fx.rateOverTime = 0.f;
  fx.bursts = {plat::ParticleBurst{0.f, count, 1, 0.01f}};
  fx.shape = plat::ParticleSystem::Shape::Sphere;
  fx.radius = 0.2f;
  fx.startLifetime = plat::MinMaxFloat(0.3f, 0.6f);
  fx.startSpeed = plat::MinMaxFloat(speed * 0.5f, speed);
  fx.startSize = plat::MinMaxFloat(size * 0.6f, size);
  fx.startColor = plat::MinMaxColor(color);
  return fx;
}

// Bigger balls blow bigger: a burst of sparks and a flat flash that fades.
plat::Node& BuildExplosion(plat::Scene& scene, plat::Node* parent, const CombatLooks& looks, int tier) {
  // The tier indexes the name and the colour unchecked, so it must be 0 to 3.
  plat::Node& n = scene.CreateNode(CombatTemplates::kBallExplosion[tier], parent);
  n.SetActive(false);
  const auto t = static_cast<std::size_t>(tier);
  // Tier 0 has grow 1: 12 sparks at speed 3 and a flash scaled 1.2. Tier 3 has grow 2.05: 30
  // sparks at speed 6.15 and a flash scaled 2.46.
  const float grow = 1.f + 0.35f * static_cast<float>(tier);
  Burst(n, looks.tierColors[t], 12 + 6 * tier, 3.f * grow, 0.15f * grow);
  plat::Node& flash = scene.CreateNode("Flash", &n);
  flash.SetLocalScale(glm::vec3(1.2f * grow));
  auto& r = flash.AddComponent<plat::MeshRenderer>();
  r.mesh = looks.flashMesh;
  r.material = looks.flashMaterial;
  r.castShadow = false;
  auto& fade = flash.AddComponent<FadeAway>();
  fade.sprite = &r;
  // Fully faded just as the effect goes: 0.9 alpha over the 0.9 s after the wait.
  fade.timeBeforeFade = 0.1f;
  fade.fadeSpeed = 1.f;
  n.AddComponent<EffectLifetime>().seconds = CombatTemplates::kEffectSeconds;
  n.SetActive(true);
  return n;
}

// Unlike the player's ball it carries no PoolObject and no bounce material.
plat::Node& BuildEnemyBall(plat::Scene& scene, plat::Node* parent, const CombatLooks& looks) {
  plat::Node& n = scene.CreateNode(CombatTemplates::kEnemyBall, parent);
  n.SetActive(false);
  n.SetLayer(Layer("Enemy"));
  auto& rb = FlyingBody(n);
  auto& sphere = n.AddComponent<plat::SphereCollider>();
  sphere.radius = CombatTemplates::kEnemyBallRadius;
  // A trigger reports what it touches without being pushed back, so a shot does not bounce.
  sphere.isTrigger = true;
  auto& shot = n.AddComponent<EnemyBall>();
  shot._rigidbody = &rb;
  shot.speed = CombatTemplates::kEnemyBallSpeed;
  plat::Node& model = scene.CreateNode("Model", &n);
  auto& r = model.AddComponent<plat::MeshRenderer>();
  r.mesh = looks.enemyBallMesh;
  r.material = looks.enemyBallMaterial;
  n.SetActive(true);
  return n;
}

// The label starts empty, and whoever takes a popup fills in the number.
plat::Node& BuildDamagePopup(plat::Scene& scene, plat::Node* parent) {
  plat::Node& n = scene.CreateNode(CombatTemplates::kDamagePopup, parent);
  n.SetActive(false);
  plat::Node& canvas = FacingCanvas::Create(n, "Face", glm::vec3(0.f), {160.f, 80.f});
  plat::Label& label = plat::CreateLabel(canvas, "Text", "", 56.f, plat::Stretched(), glm::vec4(1.f, 0.35f, 0.2f, 1.f));
  label.bold = true;
  // Keeps a long number on one line: by DamagePopup::NumberSize five characters take 5 * 0.62 * 56
  // + 8 = 181.6 canvas units, more than the canvas width of 160.
  label.wrap = false;
  label.outlineWidth = 4.f;
  // Has to be set before the node is switched on, because DamagePopup::Awake saves the label's
  // colour and outline alpha for reuse from the pool.
  n.AddComponent<DamagePopup>().text = &label;
  n.SetActive(true);
  return n;
}

plat::Node& BuildDeathFx(plat::Scene& scene, plat::Node* parent) {
  plat::Node& n = scene.CreateNode(CombatTemplates::kEnemyDeathFx, parent);
  n.SetActive(false);
  // Gravity is set on the system Burst returns, so these sparks fall while those of a ball's
  // explosion keep the default.
  Burst(n, glm::vec4(0.85f, 0.8f, 0.75f, 1.f), 28, 4.f, 0.2f).gravityModifier = 0.6f;
  n.AddComponent<EffectLifetime>().seconds = CombatTemplates::kEffectSeconds;
  n.SetActive(true);
  return n;
}

}  // namespace

// The looks must not be null, as the builders dereference them. Each lambda that needs them holds
// its own shared pointer, since it runs after this call has returned; the tier is copied too, for
// the loop variable is gone by then.
void CombatTemplates::Register(plat::TemplateRegistry& registry, const Looks& looks) {
  registry.Register(kBall, [looks](plat::Scene& s, plat::Node* p) -> plat::Node& { return BuildBall(s, p, *looks); });
  for (int tier = 0; tier < Ball::kTierCount; ++tier)
    registry.Register(kBallExplosion[tier], [looks, tier](plat::Scene& s, plat::Node* p) -> plat::Node& {
      return BuildExplosion(s, p, *looks, tier);
    });
  registry.Register(kEnemyBall, [looks](plat::Scene& s, plat::Node* p) -> plat::Node& { return BuildEnemyBall(s, p, *looks); });
  registry.Register(kDamagePopup, [](plat::Scene& s, plat::Node* p) -> plat::Node& { return BuildDamagePopup(s, p); });
  registry.Register(kEnemyDeathFx, [](plat::Scene& s, plat::Node* p) -> plat::Node& { return BuildDeathFx(s, p); });
}
