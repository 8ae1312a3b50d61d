#pragma once
// PlatformTiling: a platform's second material (its edge or lane pattern)
// repeats five times per unit of the platform's width, whatever its scale.
#include "platform/core/component.h"

namespace Quenvo {

class PlatformTiling : public plat::Component {
 public:
  static constexpr float kRepeatsPerUnit = 5.f;

 protected:
  void Start() override;
};

}  // namespace Quenvo
