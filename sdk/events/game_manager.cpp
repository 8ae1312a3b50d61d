/*
 * Keeps the first manager and its node across scene loads; a later one is destroyed without
 * touching Instance.
 */
#include "sdk/events/game_manager.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace Quenvo {

void GameManager::Awake() {
  if (Instance && Instance != this) {
    scene().Destroy(this);  // the first manager stays
    return;
  }
  Instance = this;
  scene().DontDestroyOnLoad(&node());
}

void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace Quenvo
