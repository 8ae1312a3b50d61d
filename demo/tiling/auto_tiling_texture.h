#pragma once
// AutoTilingTexture: a scaled block keeps its texture at one repeat per unit
// of its size. It sets the tiling once when created, then switches itself off.
#include "platform/core/component.h"

namespace Quenvo {

class AutoTilingTexture : public plat::Component {
 protected:
  void Awake() override;
};

}  // namespace Quenvo
