/*
 * Reads a unit's JSON file into a UnitTemplate and refuses values the game cannot use. Load starts
 * from the defaults in the header, takes the fields one by one from a StrictJsonObject, and stops
 * at the first fault through Fail. The models array is read last, after its length has been
 * checked. The template comes back as a plain value; nothing is built or registered here.
 */
#include "gameplay/units/unit_template.h"

#include <cmath>
#include <memory>

#include "gameplay/board/label_text.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "platform/core/node.h"
#include "platform/data/json_document.h"
#include "platform/data/strict_json_object.h"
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

const std::vector<std::string>& UnitTemplate::GameUnitFiles() {
  // Built on the first call and kept for the whole program, so the returned reference stays valid.
  static const std::vector<std::string> files = {"units/diag_left_unit.json", "units/straight_unit.json",
                                                 "units/diag_right_unit.json"};
  return files;
}

UnitTemplate UnitTemplate::Load(const std::string& path) {
  const nlohmann::json document = plat::JsonDocument::Load(path);
  plat::StrictJsonObject root(document, path);
  UnitTemplate t;
  t.name = root.String("name");
  if (t.name.empty()) root.Fail("name", "empty template name");

  const std::string type = root.String("type");
  if (type == "DiagLeft")
    t.type = EnumUnitType::DiagLeft;
  else if (type == "Straight")
    t.type = EnumUnitType::Straight;
  else if (type == "DiagRight")
    t.type = EnumUnitType::DiagRight;
  else
    root.Fail("type", "expected \"DiagLeft\", \"Straight\" or \"DiagRight\", got " + plat::JsonDocument::Quoted(type));

  t.direction = root.Vec3Within("direction", kMaxVectorComponent);
  // The test is exact, so even y = 0.001 is refused.
  if (t.direction.y != 0.f) root.Fail("direction", "must lie in the board plane (y = 0)");
  // Comes before the z test so that a zero vector gets its own message; (1, 0, 0) passes here and
  // fails on the next line.
  if (t.direction.x == 0.f && t.direction.z == 0.f) root.Fail("direction", "must not be zero");
  if (t.direction.z <= 0.f) root.Fail("direction", "must point ahead of the board (z > 0)");

  t.speed = root.Float("speed", t.speed);
  // Written as "not greater than 0" so that NaN fails too; it would slip through both `speed <= 0`
  // and the upper bound below.
  if (!(t.speed > 0.f)) root.Fail("speed", "must be greater than 0");
  // The cast makes the message say 100, where std::to_string of a float would say 100.000000.
  if (t.speed > kMaxSpeed) root.Fail("speed", "must be at most " + std::to_string(static_cast<int>(kMaxSpeed)));
  t.diameter = root.Float("diameter", t.diameter);
  if (!(t.diameter > 0.f)) root.Fail("diameter", "must be greater than 0");
  if (t.diameter > kMaxDiameter)
    root.Fail("diameter", "must be at most " + std::to_string(static_cast<int>(kMaxDiameter)));
  t.segmentCount = root.Int32("segmentCount", t.segmentCount);
  if (t.segmentCount < 3) root.Fail("segmentCount", "needs at least 3 corners");
  if (t.segmentCount > kMaxSegments) root.Fail("segmentCount", "must be at most " + std::to_string(kMaxSegments));
  t.bomber = root.Bool("bomber", t.bomber);
  t.previewTrajectory = root.Bool("previewTrajectory", t.previewTrajectory);
  t.previewSegments = root.Int32In("previewSegments", 0, 16, t.previewSegments);
  t.damage = root.Int32In("damage", 1, kMaxDamage, t.damage);
  // Levels index the models, one for each level, so the highest is 7 - 1 = 6.
  t.level = root.Int32In("level", 0, kModelCount - 1, t.level);
  t.bodyRadius = root.Float("bodyRadius", t.bodyRadius);
  if (!(t.bodyRadius > 0.f) || t.bodyRadius > 1.f) root.Fail("bodyRadius", "must be greater than 0 and at most 1");

  const std::size_t models = root.Length("models");
  // Checked before the entries are read, so a wrong count is reported ahead of a fault inside an
  // entry.
  if (models != kModelCount)
    root.Fail("models", "expected one model per level, 7, got " + std::to_string(models));
  root.Objects("models", [&](plat::StrictJsonObject& m) {
    UnitModelLook look;
    look.primitive = m.String("primitive", look.primitive);
    // The mesh is made just to test the name and then dropped; the look keeps the name itself.
    if (!PrimitiveMesh(look.primitive))
      m.Fail("primitive", "unknown primitive " + plat::JsonDocument::Quoted(look.primitive));
    look.scale = m.Vec3Within("scale", kMaxVectorComponent, look.scale);
    if (look.scale.x <= 0.f || look.scale.y <= 0.f || look.scale.z <= 0.f)
      m.Fail("scale", "must be greater than 0 on every axis");
    look.color = m.Color("color", look.color);
    // File order is level order: the first entry is the model for level 0.
    t.models.push_back(look);
  });
  root.Finish();
  return t;
}
