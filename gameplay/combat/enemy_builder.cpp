/*
 * Assembles an enemy under an inactive root and switches it on once it is wired. The root takes
 * the collider and the Enemy component, whose public fields are filled from the level description
 * and the shared looks. All the looks are then built and hidden under one model node, and the one
 * matching the maximum health also supplies the renderer and material used for hit flashes. The
 * health display comes last, just before activation.
 */
#include "gameplay/combat/enemy_builder.h"

#include "gameplay/combat/combat_looks.h"
#include "gameplay/combat/combat_templates.h"
#include "gameplay/combat/enemy.h"
#include "gameplay/combat/facing_canvas.h"
#include "gameplay/combat/health_bar.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Shared by the collider and the placeholder cube, so the two keep the same extent; half its
// height lifts both so that they rest on the root's origin.
const glm::vec3 kBodySize{0.9f, 1.f, 0.9f};

std::shared_ptr<const plat::AnimatorController> EnemyAnimatorController() {
  // Built on the first call and then shared by all looks of all enemies, so a change to it reaches
  // every one of them.
  static const auto controller = [] {
    auto c = std::make_shared<plat::AnimatorController>();
    using T = plat::AnimatorParameterType;
    c->Parameter("damage", T::Trigger).Parameter("shoot", T::Trigger).Parameter("victory", T::Bool);
    for (const char* state : {"Idle", "Damage", "Shoot", "Victory"}) c->State(state, nullptr);
    c->defaultState = "Idle";
    c->Transition(plat::AnimatorTransition{"", "Damage", {{plat::ConditionMode::If, "damage", 0.f}}});
    c->Transition(plat::AnimatorTransition{"", "Shoot", {{plat::ConditionMode::If, "shoot", 0.f}}});
    // The only transition into Victory leaves from Shoot, whereas the two triggers name no source
    // state.
    c->Transition(plat::AnimatorTransition{"Shoot", "Victory", {{plat::ConditionMode::If, "victory", 0.f}}});
    return std::shared_ptr<const plat::AnimatorController>(c);
  }();
  return controller;
}

// Scale and position are local to the parent. Mesh and material are shared pointers, not copies,
// so editing one through a renderer would change every other user of it.
plat::MeshRenderer& Part(plat::Node& parent, const char* name, const std::shared_ptr<plat::Mesh>& mesh,
                         const plat::MaterialPtr& material, glm::vec3 scale, glm::vec3 position) {
  plat::Node& n = parent.scene().CreateNode(name, &parent);
  n.SetLocalScale(scale);
  n.SetLocalPosition(position);
  auto& r = n.AddComponent<plat::MeshRenderer>();
  r.mesh = mesh;
  r.material = material;
  return r;
}

// Sizes are in canvas units, a hundred to a world unit, and HealthNumberLayout relies on them. The
// bar is 100 wide, its kWidth of 1; it reaches down to -18 - 7 = -25, its kBottom of 0.25; the
// text box reaches up to 10 + 18 = 28, its kTop of 0.28. Change them together.
void BuildHealth(plat::Node& root, Enemy& enemy) {
  plat::Node& canvas = FacingCanvas::Create(root, EnemyBuilder::kHealthNode, {0.f, EnemyBuilder::kHealthHeight, 0.f}, {120.f, 60.f});
  plat::UIImage& back = plat::CreateImage(canvas, "Bar", {.position = {0.f, -18.f}, .size = {100.f, 14.f}},
                                          glm::vec4(0.1f, 0.1f, 0.1f, 0.8f));
  back.shape = plat::ImageShape::RoundedRectangle;
  back.cornerRadius = 7.f;
  plat::UIImage& fill = plat::CreateImage(back.node(), "Fill", plat::Stretched(2.f, 2.f, 2.f, 2.f),
                                          glm::vec4(0.35f, 0.9f, 0.3f, 1.f));
  fill.shape = plat::ImageShape::RoundedRectangle;
  fill.cornerRadius = 5.f;
  fill.fillMethod = plat::FillMethod::Horizontal;
  fill.fillOrigin = plat::FillOrigin::Left;
  back.node().AddComponent<HealthBar>().fill = &fill;
  plat::Label& text = plat::CreateLabel(canvas, "HealthText", "", 30.f, {.position = {0.f, 10.f}, .size = {120.f, 36.f}});
  text.bold = true;
  text.wrap = false;
  text.outlineWidth = 3.f;
  enemy._textObject = &text.node();
}

}  // namespace

Enemy& EnemyBuilder::Build(plat::Node& parent, const EnemyDescription& d, const CombatLooks& looks) {
  plat::Scene& scene = parent.scene();
  plat::Node& root = scene.CreateNode("Enemy", &parent);
  // Stays inactive until the end, so the enemy does not come alive with its fields half set.
  root.SetActive(false);
  const int layer = plat::LayerMask::NameToLayer("Enemy");
  // A negative index means the layer name is unknown; layer 0 stands in.
  root.SetLayer(layer < 0 ? 0 : layer);
  root.SetLocalPosition(d.position);

  auto& box = root.AddComponent<plat::BoxCollider>();
  box.size = kBodySize;
  box.center = {0.f, kBodySize.y * 0.5f, 0.f};
  // The combine modes let this box win over whatever touches it: against a bounciness of 0 the
  // maximum is still 1, and against a friction of 0.6 the minimum is still 0.
  box.material.bounciness = 1.f;
  box.material.bounceCombine = plat::PhysicMaterialCombine::Maximum;
  box.material.dynamicFriction = box.material.staticFriction = 0.f;
  box.material.frictionCombine = plat::PhysicMaterialCombine::Minimum;

  Enemy& enemy = root.AddComponent<Enemy>();
  enemy._maxHealth = d._maxHealth;
  enemy.damagePopup = plat::TemplateRef{CombatTemplates::kDamagePopup};
  enemy.enemyBall = plat::TemplateRef{CombatTemplates::kEnemyBall};
  enemy.deathParticle = plat::TemplateRef{CombatTemplates::kEnemyDeathFx};
  enemy._whiteframeMaterial = looks.hitFlash;

  enemy.cube = &Part(root, "Cube", looks.cubeMesh, looks.cubeMaterial, kBodySize, {0.f, kBodySize.y * 0.5f, 0.f}).node();

  plat::Node& model = scene.CreateNode("Model", &root);
  enemy._model = &model;
  const Enemy::LookField shown = Enemy::LookFor(d._maxHealth);
  const auto& fields = Enemy::Looks();
  // One index runs through the look fields, their names and the entries of looks.enemies, so all
  // three must keep the same order.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const EnemyLook& look = looks.enemies[i];
    plat::Node& lookNode = scene.CreateNode(Enemy::LookNames()[i], &model);
    // Half the body's height raises its centre: a height of 0.8 puts it at 0.4. The accent is
    // offset from that same point.
    const glm::vec3 bodyAt{0.f, look.bodyScale.y * 0.5f, 0.f};
    plat::MeshRenderer& body = Part(lookNode, "Body", look.body, look.bodyMaterial, look.bodyScale, bodyAt);
    Part(lookNode, "Accent", look.accent, look.accentMaterial, look.accentScale, bodyAt + look.accentOffset);
    lookNode.AddComponent<plat::Animator>().controller = EnemyAnimatorController();
    lookNode.SetActive(false);
    enemy.*fields[i] = &lookNode;
    // The look the enemy will show is the one that flashes on a hit.
    if (fields[i] == shown) {
      enemy._mesh = &body;
      enemy._normalMaterial = look.bodyMaterial;
    }
  }
  BuildHealth(root, enemy);
  root.SetActive(true);
  return enemy;
}
