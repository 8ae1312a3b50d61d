#include "gameplay/units/unit_template.h"

#include <cmath>
#include <memory>

#include "gameplay/board/label_text.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "sdk/services/json_document.h"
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
#include "sdk/services/settings_file.h"

namespace {

using Quenvo::SettingsFile;

glm::vec3 ReadVec3(const SettingsFile& file, const nlohmann::json& root, const char* key, glm::vec3 fallback,
                   const std::string& where = "") {
  auto it = root.find(key);
  if (it == root.end()) return fallback;
  const std::string field = SettingsFile::FieldPath(where, key);
  if (!it->is_array() || it->size() != 3) file.Fail(field, "expected a list of 3 numbers");
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    if (!(*it)[static_cast<std::size_t>(i)].is_number()) file.Fail(field, "expected a list of 3 numbers");
    // Checked as a double: past the float range the cast has no value.
    const double d = (*it)[static_cast<std::size_t>(i)].get<double>();
    if (!(std::fabs(d) <= UnitTemplate::kMaxVectorComponent))
      file.Fail(field, "every number must be from -" + std::to_string(static_cast<int>(UnitTemplate::kMaxVectorComponent)) +
                           " to " + std::to_string(static_cast<int>(UnitTemplate::kMaxVectorComponent)));
    v[i] = static_cast<float>(d);
  }
  return v;
}

glm::vec4 ReadColor(const SettingsFile& file, const nlohmann::json& object, const std::string& where) {
  auto it = object.find("color");
  if (it == object.end()) return glm::vec4(1.f);
  const std::string field = SettingsFile::FieldPath(where, "color");
  if (!it->is_array() || (it->size() != 3 && it->size() != 4)) file.Fail(field, "expected 3 or 4 numbers from 0 to 1");
  glm::vec4 c(1.f);
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& n = (*it)[i];
    if (!n.is_number() || n.get<float>() < 0.f || n.get<float>() > 1.f)
      file.Fail(field, "expected 3 or 4 numbers from 0 to 1");
    c[static_cast<int>(i)] = n.get<float>();
  }
  return c;
}

std::shared_ptr<plat::Mesh> PrimitiveMesh(const std::string& name) {
  if (name == "Box") return plat::Primitives::RoundedBox(glm::vec3(1.f), 0.15f, 2);
  if (name == "Sphere") return plat::Primitives::Sphere(0.5f, 16, 10);
  if (name == "Capsule") return plat::Primitives::Capsule(0.5f, 2.f, 16, 6);
  if (name == "Cylinder") return plat::Primitives::Cylinder(0.5f, 2.f, 16);
  if (name == "Cone") return plat::Primitives::Cone(0.5f, 1.f, 16);
  if (name == "Torus") return plat::Primitives::Torus(0.5f, 0.15f, 20, 8);
  return nullptr;
}

// Triggers and states the game sets on a unit's models; the clips come with the models' content.
std::shared_ptr<const plat::AnimatorController> UnitAnimatorController() {
  static const auto controller = [] {
    auto c = std::make_shared<plat::AnimatorController>();
    using T = plat::AnimatorParameterType;
    c->Parameter("dig", T::Trigger)
        .Parameter("depositBomb", T::Trigger)
        .Parameter("victory", T::Trigger)
        .Parameter("defeat", T::Trigger)
        .Parameter("damage", T::Trigger)
        .Parameter("die", T::Bool);
    for (const char* state : {"Idle", "Dig", "DepositBomb", "Victory", "Defeat", "Damage", "Die"}) c->State(state, nullptr);
    c->defaultState = "Idle";
    const std::pair<const char*, const char*> onTrigger[] = {
        {"dig", "Dig"}, {"depositBomb", "DepositBomb"}, {"victory", "Victory"}, {"defeat", "Defeat"}, {"damage", "Damage"}};
    for (auto [trigger, state] : onTrigger)
      c->Transition(plat::AnimatorTransition{"", state, {{plat::ConditionMode::If, trigger, 0.f}}});
    c->Transition(plat::AnimatorTransition{"", "Die", {{plat::ConditionMode::If, "die", 0.f}}});
    return std::shared_ptr<const plat::AnimatorController>(c);
  }();
  return controller;
}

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

void RegisterSharedTemplates(plat::TemplateRegistry& registry) {
  if (!registry.Has(UnitTemplate::kPreviewDotTemplate)) {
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
  if (!registry.Has(UnitTemplate::kDeathFxTemplate)) {
    registry.Register(UnitTemplate::kDeathFxTemplate, [](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
      plat::Node& fx = scene.CreateNode(UnitTemplate::kDeathFxTemplate, parent);
      fx.SetActive(false);
      AddBurst(fx, glm::vec4(0.35f, 0.3f, 0.3f, 1.f), 24).playOnAwake = true;
      fx.SetActive(true);
      scene.Destroy(&fx, 2.f);
      return fx;
    });
  }
}

}  // namespace

const std::vector<std::string>& UnitTemplate::GameUnitFiles() {
  static const std::vector<std::string> files = {"units/diag_left_unit.json", "units/straight_unit.json",
                                                 "units/diag_right_unit.json"};
  return files;
}

UnitTemplate UnitTemplate::Load(const std::string& path) {
  SettingsFile file(path);
  const nlohmann::json& root = file.root();
  file.RejectUnknownFields(root, "",
                           {"name", "type", "direction", "speed", "diameter", "segmentCount", "bomber",
                            "previewTrajectory", "previewSegments", "damage", "level", "bodyRadius", "models"});
  UnitTemplate t;
  if (!root.contains("name")) file.Fail("name", "missing");
  file.Read(root, "", "name", t.name);
  if (t.name.empty()) file.Fail("name", "empty template name");

  if (!root.contains("type")) file.Fail("type", "missing");
  std::string type;
  file.Read(root, "", "type", type);
  if (type == "DiagLeft")
    t.type = EnumUnitType::DiagLeft;
  else if (type == "Straight")
    t.type = EnumUnitType::Straight;
  else if (type == "DiagRight")
    t.type = EnumUnitType::DiagRight;
  else
    file.Fail("type", "expected \"DiagLeft\", \"Straight\" or \"DiagRight\", got " + Quenvo::JsonDocument::Quoted(type));

  if (!root.contains("direction")) file.Fail("direction", "missing");
  t.direction = ReadVec3(file, root, "direction", t.direction);
  if (t.direction.y != 0.f) file.Fail("direction", "must lie in the board plane (y = 0)");
  if (t.direction.x == 0.f && t.direction.z == 0.f) file.Fail("direction", "must not be zero");
  if (t.direction.z <= 0.f) file.Fail("direction", "must point ahead of the board (z > 0)");

  file.Read(root, "", "speed", t.speed);
  if (!(t.speed > 0.f) || !std::isfinite(t.speed)) file.Fail("speed", "must be greater than 0");
  if (t.speed > kMaxSpeed) file.Fail("speed", "must be at most " + std::to_string(static_cast<int>(kMaxSpeed)));
  file.Read(root, "", "diameter", t.diameter);
  if (!(t.diameter > 0.f) || !std::isfinite(t.diameter)) file.Fail("diameter", "must be greater than 0");
  if (t.diameter > kMaxDiameter) file.Fail("diameter", "must be at most " + std::to_string(static_cast<int>(kMaxDiameter)));
  file.Read(root, "", "segmentCount", t.segmentCount);
  if (t.segmentCount < 3) file.Fail("segmentCount", "needs at least 3 corners");
  if (t.segmentCount > kMaxSegments) file.Fail("segmentCount", "must be at most " + std::to_string(kMaxSegments));
  file.Read(root, "", "bomber", t.bomber);
  file.Read(root, "", "previewTrajectory", t.previewTrajectory);
  file.Read(root, "", "previewSegments", t.previewSegments);
  if (t.previewSegments < 0 || t.previewSegments > 16) file.Fail("previewSegments", "must be from 0 to 16");
  file.ReadIn(root, "", "damage", t.damage, 1, kMaxDamage);
  file.Read(root, "", "level", t.level);
  if (t.level < 0 || t.level >= kModelCount) file.Fail("level", "must be from 0 to 6");
  file.Read(root, "", "bodyRadius", t.bodyRadius);
  if (!(t.bodyRadius > 0.f) || t.bodyRadius > 1.f) file.Fail("bodyRadius", "must be greater than 0 and at most 1");

  const nlohmann::json& models = file.Array(root, "", "models");
  if (models.size() != kModelCount)
    file.Fail("models", "expected one model per level, 7, got " + std::to_string(models.size()));
  for (std::size_t i = 0; i < models.size(); ++i) {
    const std::string where = "models[" + std::to_string(i) + "]";
    file.RequireObject(models[i], where);
    file.RejectUnknownFields(models[i], where, {"primitive", "scale", "color"});
    UnitModelLook look;
    file.Read(models[i], where, "primitive", look.primitive);
    if (!PrimitiveMesh(look.primitive))
      file.Fail(SettingsFile::FieldPath(where, "primitive"), "unknown primitive " + Quenvo::JsonDocument::Quoted(look.primitive));
    look.scale = ReadVec3(file, models[i], "scale", look.scale, where);
    if (look.scale.x <= 0.f || look.scale.y <= 0.f || look.scale.z <= 0.f)
      file.Fail(SettingsFile::FieldPath(where, "scale"), "must be greater than 0 on every axis");
    look.color = ReadColor(file, models[i], where);
    t.models.push_back(look);
  }
  return t;
}

void UnitTemplate::Register(plat::TemplateRegistry& registry) const {
  RegisterSharedTemplates(registry);
  auto data = std::make_shared<const UnitTemplate>(*this);
  registry.Register(name, [data](plat::Scene& scene, plat::Node* parent) -> plat::Node& { return data->Build(scene, parent); });
}

void UnitTemplate::BuildBomb(plat::Scene& scene, plat::Node& model) const {
  // Carried on top of the model, so every level's model shows it.
  plat::Node& n = scene.CreateNode("Bomb", &model);
  n.SetLocalPosition(glm::vec3(0.f, 0.9f, -0.2f));
  auto& bomb = n.AddComponent<Bomb>();
  bomb.terrainBlockLayerMask = plat::LayerMask::GetMask({"Block"});
  bomb.gemStoneLayerMask = plat::LayerMask::GetMask({"GemStone"});
  plat::Node& holder = scene.CreateNode("BombHolder", &n);
  holder.SetLocalScale(glm::vec3(0.35f));
  auto& r = holder.AddComponent<plat::MeshRenderer>();
  r.mesh = bombMesh_;
  r.material = bombMaterial_;
  bomb.bombHolder = &holder;
  plat::Node& fx = scene.CreateNode("ExplosionFX", &n);
  bomb.explosionFX = &AddBurst(fx, glm::vec4(1.f, 0.55f, 0.15f, 1.f), 40);
  bomb.explosionFX->radius = bomb.radius();
}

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
  outline_->drawSurface = false;
  outline_->outlineColor = glm::vec4(1.f, 0.95f, 0.3f, 1.f);
  outline_->outlineWidth = 0.05f;
}

plat::Node& UnitTemplate::Build(plat::Scene& scene, plat::Node* parent) const {
  const int unitLayer = plat::LayerMask::NameToLayer("Unit");
  plat::Node& root = scene.CreateNode(name, parent);
  // Everything is wired before the unit wakes up, as a loaded template would be.
  root.SetActive(false);
  root.SetLayer(unitLayer);
  Unit& unit = root.AddComponent<Unit>();
  unit.type = type;
  unit.level = level;
  unit._damage = damage;
  unit.direction = direction;
  unit.speed = speed;
  unit.previewTrajectory = previewTrajectory;
  unit.previewSegments = previewSegments;
  unit.layer = plat::LayerMask::GetMask({"Wall"});
  unit.circleTemplate = plat::TemplateRef{kPreviewDotTemplate};
  unit.deathParticle = plat::TemplateRef{kDeathFxTemplate};
  MakeLooks();
  unit.outlineMaterial = outline_;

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
  rb.constraints = plat::RigidbodyConstraints::FreezePositionY | plat::RigidbodyConstraints::FreezeRotationX |
                   plat::RigidbodyConstraints::FreezeRotationZ;
  rb.SetKinematic(true);
  auto& sphere = body.AddComponent<plat::SphereCollider>();
  sphere.radius = bodyRadius;
  // Walls give the whole approach speed back and nothing slows the slide along them.
  sphere.material.bounciness = 1.f;
  sphere.material.bounceCombine = plat::PhysicMaterialCombine::Maximum;
  sphere.material.dynamicFriction = 0.f;
  sphere.material.staticFriction = 0.f;
  sphere.material.frictionCombine = plat::PhysicMaterialCombine::Minimum;
  auto& body_ = body.AddComponent<UnitModel>();
  body_.bomber = bomber;
  body_.diameter = diameter;
  body_.segmentCount = segmentCount;

  plat::Node& rotator = scene.CreateNode("Rotator", &body);
  body_.rotator = &rotator;
  plat::Node& model = scene.CreateNode("Model", &rotator);
  unit._model = &model;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const UnitModelLook& look = models[i];
    plat::Node& levelModel = scene.CreateNode("Level" + std::to_string(i), &model);
    levelModel.SetLocalScale(look.scale);
    levelModel.SetLocalPosition(glm::vec3(0.f, look.scale.y * 0.5f, 0.f));
    auto& r = levelModel.AddComponent<plat::MeshRenderer>();
    r.mesh = meshes_[i];
    r.material = materials_[i];
    auto& animator = levelModel.AddComponent<plat::Animator>();
    animator.controller = UnitAnimatorController();
    levelModel.SetActive(static_cast<std::int32_t>(i) == level);
    unit._modelList.push_back(&levelModel);
  }

  if (bomber) BuildBomb(scene, model);

  plat::Node& spawn = scene.CreateNode("SpawnPoint", &root);
  spawn.SetLocalPosition(glm::vec3(0.f, 0.5f, 0.5f));
  unit._spawnPoint = &spawn;

  plat::Node& label = scene.CreateNode("LevelText", &root);
  label.SetLocalPosition(glm::vec3(0.f, 1.4f, 0.f));
  SetLabelText(&label, Unit::LevelLabel(level));
  unit.levelText = &label;

  plat::Node& appear = scene.CreateNode("AppearFx", &root);
  unit.appearParticle = &AddBurst(appear, glm::vec4(1.f, 1.f, 0.8f, 1.f), 16);
  plat::Node& levelUp = scene.CreateNode("LevelUpFx", &root);
  unit.levelUpParticle = &AddBurst(levelUp, glm::vec4(1.f, 0.85f, 0.2f, 1.f), 30);

  root.SetActive(true);
  return root;
}
