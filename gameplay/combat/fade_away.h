#pragma once
// FadeAway: a sprite that waits, then loses alpha at a steady rate. It
// neither stops at 0 nor removes anything: the template that uses it goes
// before the sprite has faded past nothing.
#include "platform/core/component.h"

namespace plat {
class MeshRenderer;
}

class FadeAway : public plat::Component {
 public:
  plat::MeshRenderer* sprite = nullptr;
  float timeBeforeFade = 0.2f;
  float fadeSpeed = 1.f;  // alpha per second

 protected:
  void Start() override;
  void Update() override;
};
