/*
 * Builds a gate under an inactive root: a trigger box, a pane of the same size and a camera-facing
 * label. The Multiplier is added last with its id, factor and label, and writes the label's text
 * when it starts.
 */
#include "gameplay/combat/gate_builder.h"

#include "gameplay/combat/combat_looks.h"
#include "gameplay/combat/facing_canvas.h"
#include "gameplay/combat/multiplier.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_factory.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/mesh_renderer.h"

Multiplier& GateBuilder::Build(plat::Node& parent, const GateDescription& d, const CombatLooks& looks) {
  plat::Scene& scene = parent.scene();
  plat::Node& root = scene.CreateNode("Gate", &parent);
  root.SetActive(false);
  // Out of the preview rays' way: a gate is no wall to aim at.
  const int layer = plat::LayerMask::NameToLayer("Ignore Raycast");
  root.SetLayer(layer < 0 ? 0 : layer);
  root.SetLocalPosition(d.position);

  auto& box = root.AddComponent<plat::BoxCollider>();
  box.isTrigger = true;
  box.size = kSize;
  box.center = {0.f, kSize.y * 0.5f, 0.f};

  plat::Node& panel = scene.CreateNode("Panel", &root);
  // Scale and centre follow the trigger box, so the pane shows where a ball is caught.
  panel.SetLocalScale(kSize);
  panel.SetLocalPosition(box.center);
  auto& r = panel.AddComponent<plat::MeshRenderer>();
  r.mesh = looks.gateMesh;
  // A factor of 1 adds no balls in Multiplier::SpawnBalls, so such a gate gets the plain material;
  // 2 and above get the split one.
  r.material = d._multiplicator > 1 ? looks.gateSplitMaterial : looks.gatePlainMaterial;
  r.castShadow = false;

  plat::Node& canvas = FacingCanvas::Create(root, "Factor", {0.f, kSize.y + 0.35f, 0.f}, {160.f, 70.f});
  plat::Label& label = plat::CreateLabel(canvas, "Text", "", 56.f, plat::Stretched());
  label.bold = true;
  label.wrap = false;
  label.outlineWidth = 4.f;

  Multiplier& gate = root.AddComponent<Multiplier>();
  gate._id = d._id;
  gate._multiplicator = d._multiplicator;
  gate._text = &label;
  root.SetActive(true);
  return gate;
}
