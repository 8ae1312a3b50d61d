#pragma once
#include "platform/physics/collider.h"

namespace plat {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // tip to tip
  int direction = 1;   // 0 = x, 1 = y, 2 = z
  ColliderShape shape() const override;
};

}  // namespace plat
