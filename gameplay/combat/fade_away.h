#pragma once
// FadeAway: a sprite that waits, then loses alpha at a steady rate. It
// neither stops at 0 nor removes anything: the template that uses it goes
// before the sprite has faded past nothing.
#include <glm/glm.hpp>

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
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  // As made, for a pooled effect out again.
  float madeTimeBeforeFade_ = 0.f;
  glm::vec4 madeColor_{1.f};
  bool armed_ = false;  // started once: enabling again re-arms it
};
