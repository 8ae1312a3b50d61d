#pragma once
// EffectLifetime: an effect that removes itself `seconds` (game time) after it
// comes into play, each time it does; from a pool it goes back instead.
#include "platform/core/component.h"

class EffectLifetime : public plat::Component {
 public:
  float seconds = 1.f;

 protected:
  void OnEnable() override;
};
