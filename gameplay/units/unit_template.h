#pragma once
// UnitTemplate: one unit type as designer data (a JSON file under
// assets/units/), and the factory that builds a unit from it. Registered under
// its name, a template is what the board's buy buttons and the saved unit
// list instantiate.
//
// A built unit:
//   <name>          Unit, input collider (trigger box on layer "Unit")
//     Body          UnitModel, RigidBody (kinematic until launched), sphere collider
//       Rotator     turned to show the heading
//         Model     the visual root that is lifted and scaled
//           Level0..Level6   one model per level, each with an Animator
//           Bomb            a bomber's bomb, above whichever model is shown
//     SpawnPoint    where shots start and the preview is traced
//     LevelText     the "Lv N" label
//     AppearFx, LevelUpFx   particle bursts
//
// How it looks (figures, clips, effects) comes from the UnitLook it is
// registered with; reading the file is unit_template.cpp, building a unit
// unit_factory.cpp.
#include <cstdint>
#include <memory>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "gameplay/units/unit_look.h"
#include "platform/render/material.h"
#include "sdk/save/enum_unit_type.h"

namespace plat {
struct AnimatorController;
class Mesh;
class Node;
class Scene;
class TemplateRegistry;
}  // namespace plat

struct UnitModelLook {
  std::string primitive = "Capsule";  // a Primitives mesh: Box, Sphere, Capsule, Cylinder, Cone, Torus
  glm::vec3 scale{0.6f};
  glm::vec4 color{1.f};
};

class UnitTemplate {
 public:
  static constexpr int kModelCount = 7;  // the board's level cap + 1
  // Ranges of the tunables: a body faster than this tunnels through walls,
  // more corners only cost clipping time, damage doubles with every merge.
  static constexpr float kMaxSpeed = 100.f;
  static constexpr float kMaxDiameter = 10.f;
  static constexpr int kMaxSegments = 256;
  static constexpr std::int32_t kMaxDamage = 1000000;
  static constexpr float kMaxVectorComponent = 100.f;  // directions and model scales
  static constexpr const char* kPreviewDotTemplate = "PreviewDot";
  static constexpr const char* kDeathFxTemplate = "UnitDeathFx";

  std::string name;
  EnumUnitType type = EnumUnitType::Straight;
  glm::vec3 direction{0.f, 0.f, 1.f};  // in the board plane
  float speed = 6.f;
  float diameter = 1.2f;  // the carving disc
  std::int32_t segmentCount = 10;
  bool bomber = false;
  bool previewTrajectory = true;
  std::int32_t previewSegments = 3;
  std::int32_t damage = 1;  // base damage at level 0
  std::int32_t level = 0;   // starting level of a bought unit
  float bodyRadius = 0.35f;  // the physical sphere that bounces off walls
  std::vector<UnitModelLook> models;

  // Reads a unit file; a missing or impossible value throws one line naming
  // the file, the field and the fault.
  static UnitTemplate Load(const std::string& path);
  // Registers this template with its look (plain shapes when null), and the
  // preview dot and death effect it uses.
  void Register(plat::TemplateRegistry& registry, std::shared_ptr<const UnitLook> look = nullptr) const;
  // A unit in plain shapes, as tests build one.
  plat::Node& Build(plat::Scene& scene, plat::Node* parent) const;
  static const UnitLook& PlainLook();
  // The plain shape of a model's `primitive` name; null for an unknown name.
  static std::shared_ptr<plat::Mesh> PrimitiveMesh(const std::string& name);

  // The three unit files of the game, under the assets folder.
  static const std::vector<std::string>& GameUnitFiles();

 private:
  // Meshes and materials are made once and shared by every unit built from this template.
  void MakeLooks() const;
  plat::Node& Build(plat::Scene& scene, plat::Node* parent, const UnitLook& look,
                    const std::shared_ptr<const plat::AnimatorController>& controller) const;
  void BuildBomb(plat::Scene& scene, plat::Node& model, const UnitLook& look) const;
  mutable std::vector<std::shared_ptr<plat::Mesh>> meshes_;
  mutable std::vector<plat::MaterialPtr> materials_;
  mutable plat::MaterialPtr outline_;
  mutable std::shared_ptr<plat::Mesh> bombMesh_;
  mutable plat::MaterialPtr bombMaterial_;
};
