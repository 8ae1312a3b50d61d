// Building a unit from its template and its look: the node tree, the
// physics, the models per level with their animator, the bomb and the effects.
#include <memory>
#include <string>

#include "gameplay/board/label_text.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_look.h"
#include "gameplay/units/unit_model.h"
#include "gameplay/units/unit_template.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"

namespace {


// The one table of a unit model's animator: the triggers and the flag the
// game sets, the states they lead to; the clips come with the look.
std::shared_ptr<const plat::AnimatorController> MakeAnimatorController(const UnitLook& look) {
  auto c = std::make_shared<plat::AnimatorController>();
  {
    using T = plat::AnimatorParameterType;
    // "die" is the one flag among the triggers. It only chooses the way out of Damage, so
    // Unit::Die sets it together with the "damage" trigger.
    c->Parameter("dig", T::Trigger)
        .Parameter("depositBomb", T::Trigger)
        .Parameter("victory", T::Trigger)
        .Parameter("defeat", T::Trigger)
        .Parameter("damage", T::Trigger)
        .Parameter("die", T::Bool);
    // A state is added even when the look has no clip for it, so the transitions below and the
    // Play("Idle") in Unit's reset still find their target.
    for (const char* state : {"Idle", "Dig", "DepositBomb", "Victory", "Defeat", "Damage", "Die"}) {
      auto clip = look.clips.find(state);
      c->State(state, clip == look.clips.end() ? nullptr : clip->second);
    }
    c->defaultState = "Idle";
    const std::pair<const char*, const char*> onTrigger[] = {
        {"dig", "Dig"}, {"depositBomb", "DepositBomb"}, {"victory", "Victory"}, {"defeat", "Defeat"}, {"damage", "Damage"}};
    for (auto [trigger, state] : onTrigger)
      c->Transition(plat::AnimatorTransition{"", state, {{plat::ConditionMode::If, trigger, 0.f}}});
    // Short clips hand back to the idle; digging settles after a few seconds of
    // work. A unit falls from its shake when it is dying, so a reset, which
    // plays the idle at once, stands it up again for good.
    auto after = [](const char* from, const char* to, float exitTime, std::vector<plat::AnimatorCondition> when = {}) {
      plat::AnimatorTransition t{from, to, std::move(when)};
      t.hasExitTime = true;
      t.exitTime = exitTime;
      t.duration = 0.15f;
      return t;
    };
    // The "die" conditions make the two exits of Damage exclude each other: a dying unit leaves
    // for Die at 0.6, while any other waits until 1.0 and returns to Idle. No timed exit leads out
    // of Die.
    c->Transition(after("Damage", "Die", 0.6f, {{plat::ConditionMode::If, "die", 0.f}}))
        .Transition(after("Damage", "Idle", 1.f, {{plat::ConditionMode::IfNot, "die", 0.f}}))
        .Transition(after("DepositBomb", "Idle", 1.f))
        .Transition(after("Dig", "Idle", 10.f));
  }
  return c;
}

// Emits count particles in one go and nothing afterwards, as the steady rate is 0 and the system
// does not loop. It waits for a Play call, unless the caller switches playOnAwake on as the death
// puff does.
plat::ParticleSystem& AddBurst(plat::Node& node, glm::vec4 color, int count) {
  auto& fx = node.AddComponent<plat::ParticleSystem>();
  fx.playOnAwake = false;
  fx.loop = false;
  fx.duration = 0.6f;
  fx.rateOverTime = 0.f;
  fx.bursts = {plat::ParticleBurst{0.f, count, 1, 0.01f}};
  fx.shape = plat::ParticleSystem::Shape::Sphere;
  fx.radius = 0.3f;
  fx.startLifetime = plat::MinMaxFloat{0.5f};
  fx.startSpeed = plat::MinMaxFloat{2.f};
  fx.startSize = plat::MinMaxFloat{0.15f};
  fx.startColor = plat::MinMaxColor{color};
  return fx;
}

void RegisterSharedTemplates(plat::TemplateRegistry& registry, const std::shared_ptr<const UnitLook>& look) {
  if (!registry.Has(UnitTemplate::kPreviewDotTemplate)) {
    // Made once and captured by the builder, so the dots share one mesh and one material;
    // Unit::LayCircles copies the material before it fades a dot.
    auto mesh = plat::Primitives::Plane(0.12f, 0.12f, 1);
    auto material = plat::MakeMaterial(glm::vec4(1.f), false, "PreviewDot");
    material->transparent = true;
    registry.Register(UnitTemplate::kPreviewDotTemplate, [mesh, material](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
      plat::Node& dot = scene.CreateNode(UnitTemplate::kPreviewDotTemplate, parent);
      auto& r = dot.AddComponent<plat::MeshRenderer>();
      r.mesh = mesh;
      r.material = material;
      r.castShadow = false;
      dot.SetLocalPosition(glm::vec3(0.f, 0.02f, 0.f));
      return dot;
    });
  }
  // The look's puff, if it has one, replaces a plain one registered before.
  if (!registry.Has(UnitTemplate::kDeathFxTemplate) || look->deathPuff) {
    registry.Register(UnitTemplate::kDeathFxTemplate, [look](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
      plat::Node& fx = scene.CreateNode(UnitTemplate::kDeathFxTemplate, parent);
      // Inactive until the look has adjusted the puff and playOnAwake is on; activation then
      // starts it. The node is scheduled for removal after 2 seconds, so Unit::Die keeps no handle
      // to it, and a look's puff has to be over by then.
      fx.SetActive(false);
      plat::ParticleSystem& puff = AddBurst(fx, glm::vec4(0.35f, 0.3f, 0.3f, 1.f), 24);
      if (look->deathPuff) look->deathPuff(puff);
      puff.playOnAwake = true;
      fx.SetActive(true);
      scene.Destroy(&fx, 2.f);
      return fx;
    });
  }
}

}  // namespace

// An unknown name gives null. MakeLooks stores that as it is, which keeps the mesh list in step
// with models.
std::shared_ptr<plat::Mesh> UnitTemplate::PrimitiveMesh(const std::string& name) {
  if (name == "Box") return plat::Primitives::RoundedBox(glm::vec3(1.f), 0.15f, 2);
  if (name == "Sphere") return plat::Primitives::Sphere(0.5f, 16, 10);
  if (name == "Capsule") return plat::Primitives::Capsule(0.5f, 2.f, 16, 6);
  if (name == "Cylinder") return plat::Primitives::Cylinder(0.5f, 2.f, 16);
  if (name == "Cone") return plat::Primitives::Cone(0.5f, 1.f, 16);
  if (name == "Torus") return plat::Primitives::Torus(0.5f, 0.15f, 20, 8);
  return nullptr;
}

const UnitLook& UnitTemplate::PlainLook() {
  static const UnitLook plain;
  return plain;
}

// The builder holds a copy of this template, the look and one controller through shared pointers.
// It therefore outlives this object, and later edits here do not reach the registered copy. A null
// look is replaced by an empty one, so the code below can dereference it.
void UnitTemplate::Register(plat::TemplateRegistry& registry, std::shared_ptr<const UnitLook> look) const {
  if (!look) look = std::make_shared<const UnitLook>();
  RegisterSharedTemplates(registry, look);
  auto data = std::make_shared<const UnitTemplate>(*this);
  auto controller = MakeAnimatorController(*look);
  registry.Register(name, [data, look, controller](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
    return data->Build(scene, parent, *look, controller);
  });
}

plat::Node& UnitTemplate::Build(plat::Scene& scene, plat::Node* parent) const {
  // Made on the first call and shared by all templates, since the controller depends only on the
  // look's clips.
  static const auto plainController = MakeAnimatorController(PlainLook());
  return Build(scene, parent, PlainLook(), plainController);
}

void UnitTemplate::BuildBomb(plat::Scene& scene, plat::Node& model, const UnitLook& look) const {
  // Carried on top of the model, so every level's model shows it.
  plat::Node& n = scene.CreateNode("Bomb", &model);
  n.SetLocalPosition(glm::vec3(0.f, 0.9f, -0.2f));
  auto& bomb = n.AddComponent<Bomb>();
  bomb.terrainBlockLayerMask = plat::LayerMask::GetMask({"Block"});
  bomb.gemStoneLayerMask = plat::LayerMask::GetMask({"GemStone"});
  plat::Node& holder = scene.CreateNode("BombHolder", &n);
  holder.SetLocalScale(glm::vec3(0.35f));
  auto& r = holder.AddComponent<plat::MeshRenderer>();
  // The look's bomb material counts only together with its figure: a figure without a material
  // gets the plain one, and a material without a figure is ignored.
  r.mesh = look.bombFigure ? look.bombFigure : bombMesh_;
  r.material = look.bombFigure && look.bombMaterial ? look.bombMaterial : bombMaterial_;
  bomb.bombHolder = &holder;
  plat::Node& fx = scene.CreateNode("ExplosionFX", &n);
  bomb.explosionFX = &AddBurst(fx, glm::vec4(1.f, 0.55f, 0.15f, 1.f), 40);
  // Set before the look's hook runs, so the hook has the last word on the effect.
  bomb.explosionFX->radius = bomb.radius();
  if (look.explosion) look.explosion(*bomb.explosionFX, bomb.radius());
}

// Fills the caches on the first build, and later units from the same template share them. outline_
// is part of the test because with no models both sizes are already 0 before anything has been
// made.
void UnitTemplate::MakeLooks() const {
  if (meshes_.size() == models.size() && outline_) return;
  meshes_.clear();
  materials_.clear();
  for (const UnitModelLook& look : models) {
    meshes_.push_back(PrimitiveMesh(look.primitive));
    materials_.push_back(plat::MakeMaterial(look.color, true, name));
  }
  bombMesh_ = plat::Primitives::Sphere(0.5f, 12, 8);
  bombMaterial_ = plat::MakeMaterial(glm::vec4(0.15f, 0.15f, 0.18f, 1.f), true, "Bomb");
  outline_ = std::make_shared<plat::Material>();
  outline_->name = "UnitOutline";
  outline_->outline = true;
  // The outline material draws no surface of its own; Unit::HighlightStart adds it behind the
  // regular material, which keeps drawing the model.
  outline_->drawSurface = false;
  outline_->outlineColor = glm::vec4(1.f, 0.95f, 0.3f, 1.f);
  outline_->outlineWidth = 0.05f;
}

// Splits the unit in two: the root stays on the board with the pick collider, spawn point, label
// and effects, while the Body child carries the physics and flies out and back.
plat::Node& UnitTemplate::Build(plat::Scene& scene, plat::Node* parent, const UnitLook& look,
                                const std::shared_ptr<const plat::AnimatorController>& controller) const {
  const int unitLayer = plat::LayerMask::NameToLayer("Unit");
  plat::Node& root = scene.CreateNode(name, parent);
  // Everything is wired before the unit wakes up, as a loaded template would be.
  root.SetActive(false);
  root.SetLayer(unitLayer);
  Unit& unit = root.AddComponent<Unit>();
  unit.type = type;
  unit.level = level;
  // This is the base value; Unit::InitializeUnit doubles it once per level, so 3 at level 2
  // becomes 12.
  unit._damage = damage;
  unit.direction = direction;
  unit.speed = speed;
  unit.previewTrajectory = previewTrajectory;
  unit.previewSegments = previewSegments;
  unit.layer = plat::LayerMask::GetMask({"Wall"});
  unit.circleTemplate = plat::TemplateRef{kPreviewDotTemplate};
  unit.deathParticle = plat::TemplateRef{kDeathFxTemplate};
  // Has to come before the outline, the level meshes and materials and the bomb parts are read
  // below.
  MakeLooks();
  unit.outlineMaterial = outline_;

  // As a trigger it blocks no body. Unit::Die disables it and a game reset enables it again.
  auto& pick = root.AddComponent<plat::BoxCollider>();
  pick.isTrigger = true;
  pick.size = glm::vec3(0.9f, 1.2f, 0.9f);
  pick.center = glm::vec3(0.f, 0.5f, 0.f);
  unit.inputCollider = &pick;

  plat::Node& body = scene.CreateNode("Body", &root);
  body.SetLayer(unitLayer);
  auto& rb = body.AddComponent<plat::RigidBody>();
  rb.useGravity = false;
  rb.drag = 0.f;
  rb.angularDrag = 0.f;
  // Leaves the body free to slide in the horizontal plane and to turn about Y. It starts
  // kinematic, and UnitModel::ActivateMovements releases it.
  rb.constraints = plat::RigidbodyConstraints::FreezePositionY | plat::RigidbodyConstraints::FreezeRotationX |
                   plat::RigidbodyConstraints::FreezeRotationZ;
  rb.SetKinematic(true);
  auto& sphere = body.AddComponent<plat::SphereCollider>();
  // Used for contacts only; the carving disc has its own radius, which UnitModel takes as half of
  // diameter.
  sphere.radius = bodyRadius;
  // Walls give the whole approach speed back and nothing slows the slide along them.
  sphere.material.bounciness = 1.f;
  // Maximum and Minimum let these values win over the other collider's: against a wall with
  // bounciness 0.2 and friction 0.6 the results are still 1 and 0.
  sphere.material.bounceCombine = plat::PhysicMaterialCombine::Maximum;
  sphere.material.dynamicFriction = 0.f;
  sphere.material.staticFriction = 0.f;
  sphere.material.frictionCombine = plat::PhysicMaterialCombine::Minimum;
  auto& body_ = body.AddComponent<UnitModel>();
  body_.bomber = bomber;
  body_.diameter = diameter;
  body_.segmentCount = segmentCount;

  // Nested nodes keep the motions apart: UnitModel turns the rotator along the flight, and Unit
  // lifts and scales the model inside it without disturbing that heading.
  plat::Node& rotator = scene.CreateNode("Rotator", &body);
  body_.rotator = &rotator;
  plat::Node& model = scene.CreateNode("Model", &rotator);
  unit._model = &model;
  for (std::size_t i = 0; i < models.size(); ++i) {
    plat::Node& levelModel = scene.CreateNode("Level" + std::to_string(i), &model);
    // models sets the number of levels, so surplus figures are ignored, and a missing or null
    // figure falls back to the plain shape.
    if (i < look.figures.size() && look.figures[i]) {
      // The figure stands on a pose node the clips move; the model's own scale stays free for the merge pop.
      plat::Node& pose = scene.CreateNode(UnitLook::kPoseNode, &levelModel);
      auto& r = pose.AddComponent<plat::MeshRenderer>();
      r.mesh = look.figures[i];
      r.material = look.figureMaterial ? look.figureMaterial : materials_[i];
    } else {
      const UnitModelLook& plain = models[i];
      levelModel.SetLocalScale(plain.scale);
      // Raised by half its height scale, so that a centred shape one unit high stands on the
      // model's origin: scale.y 0.8 gives 0.4.
      levelModel.SetLocalPosition(glm::vec3(0.f, plain.scale.y * 0.5f, 0.f));
      auto& r = levelModel.AddComponent<plat::MeshRenderer>();
      r.mesh = meshes_[i];
      r.material = materials_[i];
    }
    auto& animator = levelModel.AddComponent<plat::Animator>();
    animator.controller = controller;
    // Exactly one level may be active, because UnitModel::UpdateAnimatorRef takes the first
    // animator it finds among the active children.
    levelModel.SetActive(static_cast<std::int32_t>(i) == level);
    // Added in level order, since Unit::ModelAt uses the level as the index.
    unit._modelList.push_back(&levelModel);
  }

  if (bomber) BuildBomb(scene, model, look);

  // Hangs from the root and not from the body, so shots and previews keep starting at the unit's
  // tile while the body is away.
  plat::Node& spawn = scene.CreateNode("SpawnPoint", &root);
  spawn.SetLocalPosition(glm::vec3(0.f, 0.5f, 0.5f));
  unit._spawnPoint = &spawn;

  plat::Node& label = scene.CreateNode("LevelText", &root);
  label.SetLocalPosition(glm::vec3(0.f, 1.4f, 0.f));
  // Levels count from 0, so level 0 reads "Lv 1". The text is in place before the look dresses the
  // label.
  SetLabelText(&label, Unit::LevelLabel(level));
  unit.levelText = &label;
  if (look.levelTag) look.levelTag(root, label);

  plat::Node& appear = scene.CreateNode("AppearFx", &root);
  unit.appearParticle = &AddBurst(appear, glm::vec4(1.f, 1.f, 0.8f, 1.f), 16);
  if (look.appear) look.appear(*unit.appearParticle);
  plat::Node& levelUp = scene.CreateNode("LevelUpFx", &root);
  unit.levelUpParticle = &AddBurst(levelUp, glm::vec4(1.f, 0.85f, 0.2f, 1.f), 30);
  if (look.levelUp) look.levelUp(*unit.levelUpParticle);

  // Wakes the components now that their fields are set: Unit::Awake finds the UnitModel and passes
  // on direction and speed, and UnitModel::Awake derives its radius from diameter. Values assigned
  // after this point would miss both.
  root.SetActive(true);
  return root;
}
