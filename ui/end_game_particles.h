#pragma once
// EndGameParticles: plays the particle effect on its node when a game ends
// (on a win, a loss or both, as set), and stops and clears it at the reset.
#include "platform/core/component.h"

namespace plat {
class ParticleSystem;
}

namespace Quenvo {

class EndGameParticles : public plat::Component {
 public:
  bool startOnVictory = true;
  bool startOnLose = false;
  plat::ParticleSystem* particles = nullptr;  // the emitter on the same node

  void GameManager_OnGameEnd(bool success);
  void GameManager_OnGameReset(bool success);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quenvo
