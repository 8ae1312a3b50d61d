#pragma once
// HasSkin: the character's skin holder. It knows the animator of the skin
// being worn (the skin chooser sets it), so the character can show walking
// whatever skin it wears.
#include "platform/core/component.h"

namespace plat {
class Animator;
}

namespace Quenvo {

class CharacterSkinsSelection;

class HasSkin : public plat::Component {
 public:
  plat::Animator* animator = nullptr;
  // The chooser whose `player` this is; it introduces itself when it wakes.
  CharacterSkinsSelection* skinsSelection = nullptr;

  // A random skin of the type being worn.
  void SelectRandomSkin();
  void SetWalking();
  void SetIdle();
};

}  // namespace Quenvo
