#pragma once
// WinCelebration: fireworks of gold and coloured sparks over the board when a
// level is won; cleared when the board is reset.
#include <vector>

#include "platform/core/component.h"

namespace plat {
class ParticleSystem;
}

class WinCelebration : public plat::Component {
 public:
  std::vector<plat::ParticleSystem*> bursts;  // set by the scene

  // Builds the emitters under this component's node.
  void BuildBursts();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GameManager_OnGameEnd(bool success);
  void GameManager_OnGameReset(bool success);
  bool subscribed_ = false;
};
