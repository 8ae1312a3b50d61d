/*
 * Passes skin and walking requests on to the chooser and the current animator, doing nothing while
 * either is unset.
 */
#include "demo/humanoid/has_skin.h"

#include "demo/humanoid/character_skins_selection.h"
#include "platform/core/random.h"
#include "platform/render/animator.h"

namespace Quenvo {

void HasSkin::SelectRandomSkin() {
  if (!skinsSelection) return;
  // The list holds the names from the chooser's last set-up, so its size follows the worn type.
  skinsSelection->selectedSkin = plat::Random::Range(0, static_cast<int>(skinsSelection->_characterSkins.size()));
  skinsSelection->SetUpSkins();
}

void HasSkin::SetWalking() {
  if (animator) animator->SetBool("isWalking", true);
}

void HasSkin::SetIdle() {
  if (animator) animator->SetBool("isWalking", false);
}

}  // namespace Quenvo
