/*
 * Sets off three firework emitters when a game ends in success and clears them when the game
 * resets. BuildBursts creates the emitters and fills the list that the two event handlers walk
 * through. With an empty list the handlers do nothing.
 */
#include "app/content/win_celebration.h"

#include "app/content/effects.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "sdk/events/game_manager.h"

void WinCelebration::BuildBursts() {
  // Three fountains along the near edge of the pit, fired one after the other.
  const glm::vec3 at[] = {{-1.8f, 0.5f, 2.6f}, {0.5f, 0.5f, 3.4f}, {2.8f, 0.5f, 2.6f}};
  for (int i = 0; i < 3; ++i) {
    plat::Node& n = scene().CreateNode("Firework", &node());
    n.SetPosition(at[i]);
    n.SetLocalEulerAngles({-90.f, 0.f, 0.f});  // the cone opens upwards
    auto& p = n.AddComponent<plat::ParticleSystem>();
    Effects::Celebration(p, 0.25f * static_cast<float>(i));
    // The scene nodes own the systems; these are plain pointers. A second call would append three
    // more.
    bursts.push_back(&p);
  }
}

void WinCelebration::Awake() {
  Quenvo::GameManager::OnGameEnd.Subscribe(this, &WinCelebration::GameManager_OnGameEnd);
  Quenvo::GameManager::OnGameReset.Subscribe(this, &WinCelebration::GameManager_OnGameReset);
  subscribed_ = true;
}

void WinCelebration::OnDestroy() {
  if (!subscribed_) return;
  Quenvo::GameManager::OnGameEnd.Unsubscribe(this);
  Quenvo::GameManager::OnGameReset.Unsubscribe(this);
  subscribed_ = false;
}

void WinCelebration::GameManager_OnGameEnd(bool success) {
  if (!success) return;
  for (plat::ParticleSystem* p : bursts) p->Play();
}

void WinCelebration::GameManager_OnGameReset(bool) {
  // The handler ignores its flag, so sparks still in the air are removed on any reset.
  for (plat::ParticleSystem* p : bursts) p->Stop(true, true);
}
