/*
 * Packs the gemstones' appearance into a LevelLook: one shared material plus three callbacks for
 * model, shards and tag. Each callback takes the stone's level and works out the tier itself
 * through GemLooks::Tier, so its caller needs to know nothing of tiers. The three agree on shape
 * and colour only because they all go through that same function.
 */
#include "app/content/level_look_content.h"

#include <string>

#include "app/content/effects.h"
#include "app/content/gem_looks.h"
#include "gameplay/combat/facing_canvas.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "platform/render/particle_system.h"

namespace {

// The tag goes under the model, so a crushed stone takes it along.
void HardnessTag(plat::Node& model, int stoneLevel) {
  // The tier only picks the pill's colour, while the text shows the exact level: stones of level 3
  // and 4 share a sapphire pill but read "Lv 3" and "Lv 4".
  const int tier = GemLooks::Tier(stoneLevel);
  // Built switched off: the canvas must know it lives in the world before it wakes.
  plat::Node& tag = model.scene().CreateNode("HardnessTag", &model);
  tag.SetActive(false);
  plat::Node& canvas = FacingCanvas::Create(tag, "Tag", {0.f, LevelLookContent::kTagHeight, 0.f}, {70.f, 32.f});
  plat::UIImage& pill =
      plat::CreateImage(canvas, "Pill", plat::Stretched(), GemLooks::TierColor(tier) * glm::vec4(0.55f, 0.55f, 0.55f, 0.92f));
  pill.shape = plat::ImageShape::RoundedRectangle;
  pill.cornerRadius = 16.f;
  pill.raycastTarget = false;
  plat::Label& label =
      plat::CreateLabel(canvas, "Level", "Lv " + std::to_string(stoneLevel), 26.f, plat::Stretched(4.f, 2.f, 4.f, 2.f));
  label.bold = true;
  label.wrap = false;
  label.bestFit = true;
  tag.SetActive(true);
}

}  // namespace

std::shared_ptr<const LevelLook> LevelLookContent::Make() {
  auto look = std::make_shared<LevelLook>();
  // The base colour is white so that the vertex colours baked into the gem meshes show unchanged.
  auto material = plat::MakeMaterial(glm::vec4(1.f), true, "Gems");
  material->emission = glm::vec4(0.12f, 0.12f, 0.14f, 0.f);
  look->gemMaterial = material;
  // A level 4 stone falls in tier 1 and gets the sapphire, the same shared mesh for each such
  // stone. The lambdas capture nothing, so they depend on no object's lifetime.
  look->gemModel = [](int stoneLevel) { return GemLooks::Model(GemLooks::Tier(stoneLevel)); };
  look->gemShards = [](plat::ParticleSystem& fx, int stoneLevel) {
    Effects::Shards(fx, GemLooks::TierColor(GemLooks::Tier(stoneLevel)));
  };
  look->gemTag = HardnessTag;
  return look;
}
