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
