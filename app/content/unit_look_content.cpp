/*
 * Puts together a UnitLook: the meshes, materials, clips and callbacks that give a unit its
 * appearance. Make fills in the data at once, while the effects and the level tag are stored as
 * functions that run later on the nodes or particle systems they are given. The bomb mesh and the
 * animation clips are shared between looks; the figures are built anew for each call.
 */
#include "app/content/unit_look_content.h"

#include <memory>
#include <string>

#include "app/content/effects.h"
#include "app/content/mesh_kit.h"
#include "app/content/unit_animations.h"
#include "app/content/unit_looks.h"
#include "gameplay/board/label_text.h"
#include "gameplay/combat/facing_canvas.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace {

// The tag over a unit: a dark pill with the level in bold white. The unit's
// own label node moves into it, so the board's writes land on screen.
void LevelTag(plat::Node& root, plat::Node& labelNode) {
  // Built switched off: the canvas must know it lives in the world before it wakes.
  plat::Node& tag = root.scene().CreateNode("LevelTag", &root);
  // Switched back on as the last step, once the canvas, pill and label are complete.
  tag.SetActive(false);
  plat::Node& canvas = FacingCanvas::Create(tag, "Tag", UnitLookContent::kTagPosition, {64.f, 30.f});
  plat::UIImage& pill = plat::CreateImage(canvas, "Pill", plat::Stretched(), glm::vec4(0.1f, 0.1f, 0.16f, 0.78f));
  pill.shape = plat::ImageShape::RoundedRectangle;
  pill.cornerRadius = 15.f;
  pill.raycastTarget = false;
  // Must come before the new Label is added, because the old text is carried over into it.
  const std::string text = LabelText(&labelNode);
  labelNode.SetParent(&canvas, false);
  labelNode.SetLocalPosition(glm::vec3(0.f));
  labelNode.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  labelNode.SetLocalScale(glm::vec3(1.f));
  auto& rect = labelNode.AddComponent<plat::RectTransform>();
  // Anchors at both corners make the label follow the canvas size; the size delta leaves a margin
  // of 3 at each side and 1 above and below.
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect.SetSizeDelta({-6.f, -2.f});
  auto& label = labelNode.AddComponent<plat::Label>();
  label.fontSize = 24.f;
  label.bold = true;
  label.wrap = false;
  // 24 is the wanted size; with wrapping off, a longer text has to shrink to stay on its one line.
  label.bestFit = true;
  label.color = glm::vec4(1.f);
  label.SetText(text);
  tag.SetActive(true);
}

// A round black bomb with a brass cap, a fuse and its spark, in the holder's unit sphere.
std::shared_ptr<plat::Mesh> BombFigure() {
  // A function-local static: the mesh is built by the first look that asks and then reused.
  static const auto mesh = [] {
    MeshKit kit;
    kit.Add(PartMeshes::Sphere(), {{0.f, 0.f, 0.f}, glm::vec3(0.8f)}, glm::vec4(0.16f, 0.16f, 0.2f, 1.f));
    kit.Add(PartMeshes::SmallSphere(), {{-0.14f, 0.18f, -0.16f}, glm::vec3(0.18f)}, glm::vec4(0.45f, 0.45f, 0.52f, 1.f));
    kit.Add(PartMeshes::Cylinder(), {{0.f, 0.42f, 0.f}, {0.26f, 0.13f, 0.26f}}, glm::vec4(0.85f, 0.65f, 0.3f, 1.f));
    kit.Add(PartMeshes::Cylinder(), {{0.05f, 0.56f, 0.f}, {0.06f, 0.24f, 0.06f}, {0.f, 0.f, -20.f}}, glm::vec4(0.9f, 0.85f, 0.7f, 1.f));
    kit.Add(PartMeshes::SmallSphere(), {{0.1f, 0.7f, 0.f}, glm::vec3(0.14f)}, glm::vec4(1.f, 0.8f, 0.2f, 1.f));
    return kit.Finish();
  }();
  return mesh;
}

}  // namespace

std::shared_ptr<const UnitLook> UnitLookContent::Make(const UnitTemplate& unit, const plat::MaterialPtr& white) {
  auto look = std::make_shared<UnitLook>();
  // Index in figures equals level, starting at 0, and the count is the smaller of kLevels and the
  // template's models.
  for (int level = 0; level < UnitLooks::kLevels && level < static_cast<int>(unit.models.size()); ++level)
    look->figures.push_back(UnitLooks::Figure(unit.type, level, unit.models[static_cast<std::size_t>(level)]));
  // The same material serves figures and bomb, since their colours are in the vertices; tinting it
  // would tint both.
  look->figureMaterial = white;
  look->clips = UnitAnimations::Clips();
  look->bombFigure = BombFigure();
  look->bombMaterial = white;
  // The radius arrives with the call, so one look can serve bombs of different sizes. None of
  // these callbacks captures anything, so they hold no reference to the template.
  look->explosion = [](plat::ParticleSystem& fx, float radius) { Effects::Explosion(fx, radius); };
  look->appear = [](plat::ParticleSystem& fx) { Effects::Sparkle(fx, glm::vec4(1.f, 1.f, 0.75f, 1.f), 18); };
  look->levelUp = [](plat::ParticleSystem& fx) { Effects::Sparkle(fx, glm::vec4(1.f, 0.8f, 0.2f, 1.f), 34); };
  look->deathPuff = [](plat::ParticleSystem& fx) { Effects::Puff(fx); };
  look->levelTag = [](plat::Node& root, plat::Node& label) { LevelTag(root, label); };
  return look;
}
