#pragma once
// Light: the scene's directional light. It shines along its node's forward
// axis (+Z); the first enabled light lights the scene.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace plat {

class Light : public Component {
 public:
  enum class Type { Directional };
  Type type = Type::Directional;
  glm::vec4 color{1.f, 0.96f, 0.9f, 1.f};
  float intensity = 1.f;

  // The way the light travels, in world space.
  glm::vec3 direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace plat
