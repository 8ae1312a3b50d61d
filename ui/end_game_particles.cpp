/*
 * Ties the particle system on its own node to the game's end and reset events. Awake subscribes
 * and finds the emitter, and without one both handlers do nothing.
 */
#include "ui/end_game_particles.h"

#include "platform/core/node.h"
#include "platform/render/particle_system.h"
#include "sdk/events/game_manager.h"

namespace Quenvo {

void EndGameParticles::Awake() {
  GameManager::OnGameReset.Subscribe(this, &EndGameParticles::GameManager_OnGameReset);
  GameManager::OnGameEnd.Subscribe(this, &EndGameParticles::GameManager_OnGameEnd);
  particles = node().GetComponent<plat::ParticleSystem>();
  if (particles) particles->Stop();
}

// A destroyed effect must not be called by the next game's events.
void EndGameParticles::OnDestroy() {
  GameManager::OnGameReset.Unsubscribe(this);
  GameManager::OnGameEnd.Unsubscribe(this);
}

void EndGameParticles::GameManager_OnGameEnd(bool success) {
  if (!particles) return;
  if ((success && startOnVictory) || (!success && startOnLose)) particles->Play();
}

void EndGameParticles::GameManager_OnGameReset(bool) {
  // The result is ignored here: what is left of a win or a loss goes the same way.
  if (particles) particles->Stop(true, true);
}

}  // namespace Quenvo
