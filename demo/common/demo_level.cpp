#include "demo/common/demo_level.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "sdk/events/game_manager.h"

namespace Quenvo {

void DemoLevel::Awake() { Rebuild(); }

void DemoLevel::Start() { GameManager::OnGameReset.Subscribe(this, &DemoLevel::GameManager_OnGameReset); }

void DemoLevel::OnDestroy() { GameManager::OnGameReset.Unsubscribe(this); }

void DemoLevel::GameManager_OnGameReset(bool) { Rebuild(); }

void DemoLevel::Rebuild() {
  // Last child first, so nothing of the old course is left when the new one is built.
  while (node().childCount() > 0) scene().DestroyImmediate(node().GetChild(node().childCount() - 1));
  if (buildLevel) buildLevel(node());
}

}  // namespace Quenvo
