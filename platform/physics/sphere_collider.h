/*
 * A sphere-shaped collider whose public radius defaults to 0.5.
 */
#pragma once
#include "platform/physics/collider.h"

namespace plat {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override;
};

}  // namespace plat
