/*
 * Replaces the registered unit templates with factories that build a unit and then dress it. Apply
 * prepares the figures and one shared material up front, and each factory captures them, so units
 * of a template share their meshes. Dress then works on one built unit: it hangs a figure under
 * each level model, moves the level label into a tag facing the camera, and sets up the particle
 * effects and the bomb. Apply also registers the effect left by a knocked-out unit.
 */
#include "app/content/unit_dressing.h"

#include <memory>
#include <string>

#include "app/content/effects.h"
#include "app/content/mesh_kit.h"
#include "app/content/unit_animations.h"
#include "app/content/unit_looks.h"
#include "gameplay/board/label_text.h"
#include "gameplay/combat/facing_canvas.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/units/unit.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace {

// The tag over a unit: a dark pill with the level in bold white. The unit's
// own label node moves into it, so the board's writes land on screen.
void LevelTag(plat::Node& root, plat::Node& labelNode) {
  // Built switched off: the canvas must know it lives in the world before it wakes.
  plat::Node& tag = root.scene().CreateNode("LevelTag", &root);
  tag.SetActive(false);
  plat::Node& canvas = FacingCanvas::Create(tag, "Tag", UnitDressing::kTagPosition, {64.f, 30.f});
  plat::UIImage& pill = plat::CreateImage(canvas, "Pill", plat::Stretched(), glm::vec4(0.1f, 0.1f, 0.16f, 0.78f));
  pill.shape = plat::ImageShape::RoundedRectangle;
  // Half of the canvas height of 30, which makes the pill's ends full half circles.
  pill.cornerRadius = 15.f;
  pill.raycastTarget = false;
  // The text is read before the node gets its new Label, then written into that one below, so the
  // tag starts with the level already set.
  const std::string text = LabelText(&labelNode);
  labelNode.SetParent(&canvas, false);
  // The node keeps no offset, turn or scale from its old place; the quaternion is the identity,
  // with w first.
  labelNode.SetLocalPosition(glm::vec3(0.f));
  labelNode.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  labelNode.SetLocalScale(glm::vec3(1.f));
  auto& rect = labelNode.AddComponent<plat::RectTransform>();
  // Stretched over the whole canvas and then shrunk by the size delta: 64 by 30 leaves 58 by 28
  // for the text.
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect.SetSizeDelta({-6.f, -2.f});
  auto& label = labelNode.AddComponent<plat::Label>();
  label.fontSize = 24.f;
  label.bold = true;
  label.wrap = false;
  label.bestFit = true;
  label.color = glm::vec4(1.f);
  label.SetText(text);
  tag.SetActive(true);
}

// A round black bomb with a brass cap, a fuse and its spark, in the holder's unit sphere.
std::shared_ptr<plat::Mesh> BombFigure() {
  // Built on the first call and shared by every bomb afterwards, so the mesh must not be altered
  // for a single unit.
  static const auto mesh = [] {
    MeshKit kit;
    kit.Add(PartMeshes::Sphere(), {{0.f, 0.f, 0.f}, glm::vec3(0.8f)}, glm::vec4(0.16f, 0.16f, 0.2f, 1.f));
    kit.Add(PartMeshes::SmallSphere(), {{-0.14f, 0.18f, -0.16f}, glm::vec3(0.18f)}, glm::vec4(0.45f, 0.45f, 0.52f, 1.f));
    kit.Add(PartMeshes::Cylinder(), {{0.f, 0.42f, 0.f}, {0.26f, 0.13f, 0.26f}}, glm::vec4(0.85f, 0.65f, 0.3f, 1.f));
    // The -20 degree tilt carries the fuse's upper end to about x 0.09, y 0.67, where the spark
    // below is centred.
    kit.Add(PartMeshes::Cylinder(), {{0.05f, 0.56f, 0.f}, {0.06f, 0.24f, 0.06f}, {0.f, 0.f, -20.f}}, glm::vec4(0.9f, 0.85f, 0.7f, 1.f));
    kit.Add(PartMeshes::SmallSphere(), {{0.1f, 0.7f, 0.f}, glm::vec3(0.14f)}, glm::vec4(1.f, 0.8f, 0.2f, 1.f));
    return kit.Finish();
  }();
  return mesh;
}

void DressBomb(Unit& unit, const plat::MaterialPtr& look) {
  Bomb* bomb = unit.node().GetComponentInChildren<Bomb>(true);
  // Units without a bomb are left as they are.
  if (!bomb) return;
  if (bomb->bombHolder)
    if (auto* r = bomb->bombHolder->GetComponent<plat::MeshRenderer>()) {
      r->mesh = BombFigure();
      r->material = look;
    }
  // The effect is fitted to the bomb's radius at the time of dressing; a later change of radius
  // does not reach it.
  if (bomb->explosionFX) Effects::Explosion(*bomb->explosionFX, bomb->radius());
}

}  // namespace

// Meant to run once per built unit, since each call adds another pose node and another tag.
void UnitDressing::Dress(plat::Node& unitRoot, const std::vector<std::shared_ptr<plat::Mesh>>& figures,
                         const plat::MaterialPtr& look) {
  Unit* unit = unitRoot.GetComponent<Unit>();
  if (!unit) return;
  plat::Scene& scene = unitRoot.scene();
  // Stops at the shorter list, so a model without a figure keeps its template shape.
  for (std::size_t i = 0; i < unit->_modelList.size() && i < figures.size(); ++i) {
    plat::Node* model = unit->_modelList[i];
    if (!model) continue;
    // The template's stand-in shape gives way to the figure.
    if (auto* standIn = model->GetComponent<plat::MeshRenderer>()) standIn->visible = false;
    // The figure mesh already contains the template's size, so a scale left on the model would
    // apply it twice.
    model->SetLocalScale(glm::vec3(1.f));
    model->SetLocalPosition(glm::vec3(0.f));
    plat::Node& pose = scene.CreateNode(UnitAnimations::kPoseNode, model);
    auto& r = pose.AddComponent<plat::MeshRenderer>();
    r.mesh = figures[i];
    r.material = look;
    if (auto* animator = model->GetComponent<plat::Animator>()) {
      animator->controller = UnitAnimations::Controller();
      animator->Rebind();
    }
  }
  if (unit->levelText) LevelTag(unitRoot, *unit->levelText);
  if (unit->appearParticle) Effects::Sparkle(*unit->appearParticle, glm::vec4(1.f, 1.f, 0.75f, 1.f), 18);
  if (unit->levelUpParticle) Effects::Sparkle(*unit->levelUpParticle, glm::vec4(1.f, 0.8f, 0.2f, 1.f), 34);
  DressBomb(*unit, look);
}

void UnitDressing::Apply(plat::TemplateRegistry& templates, const std::vector<UnitTemplate>& units) {
  auto look = plat::MakeMaterial(glm::vec4(1.f), true, "Units");
  // The puff a knocked-out unit leaves.
  templates.Register(UnitTemplate::kDeathFxTemplate, [](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
    plat::Node& fx = scene.CreateNode(UnitTemplate::kDeathFxTemplate, parent);
    // Switched off while the particle system is added and set up, so it wakes with its settings in
    // place.
    fx.SetActive(false);
    Effects::Puff(fx.AddComponent<plat::ParticleSystem>());
    fx.SetActive(true);
    // Scheduled two seconds ahead, so the node returned here is still there for the caller to
    // place.
    scene.Destroy(&fx, 2.f);
    return fx;
  });
  for (const UnitTemplate& t : units) {
    // The factory outlives this call, so it holds its own copy of the template and not a reference
    // into the caller's vector.
    auto data = std::make_shared<const UnitTemplate>(t);
    auto figures = std::make_shared<std::vector<std::shared_ptr<plat::Mesh>>>();
    // Figures are made here, once per level, and not for each unit. A template with fewer models
    // than kLevels gets only that many figures.
    for (int level = 0; level < UnitLooks::kLevels && level < static_cast<int>(t.models.size()); ++level)
      figures->push_back(UnitLooks::Figure(t.type, level, t.models[static_cast<std::size_t>(level)]));
    templates.Register(t.name, [data, figures, look](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
      plat::Node& root = data->Build(scene, parent);
      Dress(root, *figures, look);
      return root;
    });
  }
}
