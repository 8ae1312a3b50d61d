#pragma once
// CharacterSkinsSelection: the skin chooser. Each skin type is a model under
// its own node; a type's skins are either separate skinned renderers under
// that node (one shown at a time) or looks swapped into its one renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "demo/humanoid/skin_mesh.h"
#include "platform/core/component.h"

namespace plat {
class Node;
}

namespace Quenvo {

class HasSkin;

class CharacterSkinsSelection : public plat::Component {
 public:
  class Skins {
   public:
    plat::Node* parent = nullptr;  // holds the type's model and its animator
    std::vector<SkinMeshPtr> meshes;
    bool hasMultipleSkinnedMeshes = false;
  };

  HasSkin* player = nullptr;
  std::vector<std::string> _characterSkinsTypes;
  std::int32_t selectedSkinType = 0;
  std::vector<Skins> skins;
  std::vector<std::string> _characterSkins;
  std::int32_t selectedSkin = 0;

  void SetUpSkins();
  void SetUpSpecificSkin(Skins& skin);
  void SetUpSkinTypesList();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Quenvo
