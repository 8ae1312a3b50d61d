#pragma once
// LevelDemo: reports on the upper HUD how far the player has come towards the
// arrival point, eased so that the bar glides instead of jumping.
#include "platform/core/component.h"

namespace plat {
class Node;
}

namespace Quenvo {

class LevelDemo : public plat::Component {
 public:
  static inline LevelDemo* Instance = nullptr;

  plat::Node* arrivalTransform = nullptr;
  plat::Node* playerTransform = nullptr;
  float startArrivalDistance = 0.f;
  // 0 at the start, 1 on the arrival point, below 0 further away than at the start.
  float progression = 0.f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Quenvo
