/*
 * Shows one skin type at a time and, within it, one skin. SetUpSkins() hides the types' parents,
 * shows the selected one, hands its animator to the player and passes it to SetUpSpecificSkin(),
 * which applies selectedSkin and refreshes _characterSkins. HasSkin draws its random pick from the
 * size of that list, so it must match the type being worn.
 */
#include "demo/humanoid/character_skins_selection.h"

#include "demo/humanoid/has_skin.h"
#include "demo/humanoid/skinned_mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/render/animator.h"

namespace Quenvo {
namespace {

// A chosen skin the type does not have shows its first one, rather than reading
// past the list or leaving the character invisible.
std::size_t SkinIndex(std::int32_t selected, std::size_t count) {
  // With 3 skins, a selection of 2 gives index 2, while 5 or -1 gives 0. The sign is tested before
  // the cast, as a negative number would turn into a huge unsigned one.
  return selected >= 0 && static_cast<std::size_t>(selected) < count ? static_cast<std::size_t>(selected) : 0;
}

}  // namespace

// The player gets its link back before the first set-up, which also gives it an animator.
void CharacterSkinsSelection::Awake() {
  if (player) player->skinsSelection = this;
  SetUpSkins();
}

void CharacterSkinsSelection::Update() {
  if (!plat::Engine::Current().input().GetKeyDown(plat::Key::Space)) return;
  selectedSkinType = plat::Random::Range(0, 4);
  selectedSkin = plat::Random::Range(0, 5);
  SetUpSkins();
}

void CharacterSkinsSelection::SetUpSkins() {
  for (std::size_t i = 0; i < skins.size(); ++i) {
    Skins& type = skins[i];
    if (!type.parent) continue;
    type.parent->SetActive(false);
    if (static_cast<std::int32_t>(i) != selectedSkinType) continue;
    type.parent->SetActive(true);
    if (player) player->animator = type.parent->GetComponent<plat::Animator>();
    SetUpSpecificSkin(type);
  }
}

void CharacterSkinsSelection::SetUpSpecificSkin(Skins& skin) {
  if (!skin.parent) return;
  if (skin.hasMultipleSkinnedMeshes) {
    const std::vector<SkinnedMeshRenderer*> renderers = skin.parent->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    _characterSkins.assign(renderers.size(), std::string());
    // A lone renderer offers no choice, so it keeps the active state it has.
    if (renderers.size() < 2) return;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      _characterSkins[i] = renderers[i]->node().name();
      renderers[i]->node().SetActive(false);
    }
    renderers[SkinIndex(selectedSkin, renderers.size())]->node().SetActive(true);
    return;
  }
  _characterSkins.clear();
  for (std::size_t i = 0; i < skin.meshes.size(); ++i)
    _characterSkins.push_back(std::to_string(i) + " " + (skin.meshes[i] ? skin.meshes[i]->name : std::string()));
  auto* renderer = skin.parent->GetComponentInChildren<SkinnedMeshRenderer>(true);
  // The list index is bounded by SkinIndex(), which needs a non-empty list: its fallback of 0 must
  // exist.
  if (renderer && !skin.meshes.empty()) renderer->SetSharedMesh(skin.meshes[SkinIndex(selectedSkin, skin.meshes.size())]);
}

void CharacterSkinsSelection::SetUpSkinTypesList() {
  _characterSkinsTypes.clear();
  for (const Skins& type : skins) _characterSkinsTypes.push_back(type.parent ? type.parent->name() : std::string());
}

}  // namespace Quenvo
