/*
 * Gives Collider a box shape, with full edge lengths taken before scaling.
 */
#pragma once
#include "platform/physics/collider.h"

namespace plat {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.f};
  ColliderShape shape() const override;
};

}  // namespace plat
