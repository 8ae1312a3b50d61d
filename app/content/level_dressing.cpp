/*
 * Dresses the gemstones of a newly created level in response to the OnLevelCreated event. Awake
 * makes one material and subscribes, the handler finds the current level through UnitsManager, and
 * Dress passes each stone under its root to DressGemStone. All stones share that material, so
 * Awake has to run before Dress; the tiers differ only through mesh and vertex colours. OnDestroy
 * ends the subscription.
 */
#include "app/content/level_dressing.h"

#include <string>

#include "app/content/effects.h"
#include "app/content/gem_looks.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/combat/facing_canvas.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "sdk/events/game_manager.h"

void LevelDressing::Awake() {
  gemLook_ = plat::MakeMaterial(glm::vec4(1.f), true, "Gems");
  gemLook_->emission = glm::vec4(0.12f, 0.12f, 0.14f, 0.f);
  Quenvo::GameManager::OnLevelCreated.Subscribe(this, &LevelDressing::GameManager_OnLevelCreated);
  subscribed_ = true;
}

void LevelDressing::OnDestroy() {
  // The flag makes this a no-op when Awake never subscribed or the subscription has already ended.
  if (!subscribed_) return;
  Quenvo::GameManager::OnLevelCreated.Unsubscribe(this);
  subscribed_ = false;
}

void LevelDressing::GameManager_OnLevelCreated() {
  // With no manager or no level there is nothing to dress, and the event is ignored.
  if (!UnitsManager::Instance) return;
  if (::Level* level = UnitsManager::Instance->level()) Dress(level->node());
}

void LevelDressing::Dress(plat::Node& levelRoot) {
  for (GemStone* stone : levelRoot.GetComponentsInChildren<GemStone>(true)) DressGemStone(*stone, gemLook_);
}

// Call this once per stone: the mesh and material are simply replaced, but each call creates
// another tag node.
void LevelDressing::DressGemStone(GemStone& stone, const plat::MaterialPtr& look) {
  const int tier = GemLooks::Tier(stone.Level);
  // The model is expected as the stone's first child. Without one the stone is left wholly
  // untouched, with neither shards nor tag.
  plat::Node* model = stone.node().GetChild(0);
  if (!model) return;
  if (auto* r = model->GetComponent<plat::MeshRenderer>()) {
    r->mesh = GemLooks::Model(tier);
    r->material = look;
  }
  if (stone.crushedFX) Effects::Shards(*stone.crushedFX, GemLooks::TierColor(tier));
  // The tag goes with the model, so a crushed stone takes it along.
  // Built switched off: the canvas must know it lives in the world before it wakes.
  plat::Node& tag = model->scene().CreateNode("HardnessTag", model);
  tag.SetActive(false);
  plat::Node& canvas = FacingCanvas::Create(tag, "Tag", {0.f, kTagHeight, 0.f}, {70.f, 32.f});
  // The tier colour is darkened to 55% behind the text: emerald (0.25, 0.9, 0.45) becomes about
  // (0.14, 0.5, 0.25), at 0.92 opacity.
  plat::UIImage& pill = plat::CreateImage(canvas, "Pill", plat::Stretched(), GemLooks::TierColor(tier) * glm::vec4(0.55f, 0.55f, 0.55f, 0.92f));
  pill.shape = plat::ImageShape::RoundedRectangle;
  pill.cornerRadius = 16.f;
  pill.raycastTarget = false;
  plat::Label& label = plat::CreateLabel(canvas, "Level", "Lv " + std::to_string(stone.Level), 26.f, plat::Stretched(4.f, 2.f, 4.f, 2.f));
  label.bold = true;
  label.wrap = false;
  label.bestFit = true;
  tag.SetActive(true);
}
