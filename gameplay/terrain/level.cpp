#include "gameplay/terrain/level.h"

#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/level_progress_view.h"
#include "platform/core/node.h"
#include "sdk/pools/spawn_pool_ref.h"

namespace {
// Active once the level is: the node and every parent up to the level's own
// node are switched on. During the activation of a freshly built level its
// children are not marked active yet when the level wakes, so the flags are
// read instead of the hierarchy state.
bool ActiveUnder(const plat::Node& node, const plat::Node& root) {
  for (const plat::Node* n = &node; n; n = n->parent()) {
    if (!n->activeSelf()) return false;
    if (n == &root) return true;
  }
  return false;
}
}  // namespace

void Level::Awake() {
  destructibleTerrains.clear();
  for (DestructibleTerrain* t : node().GetComponentsInChildren<DestructibleTerrain>(true))
    if (ActiveUnder(t->node(), node())) destructibleTerrains.push_back(t);
  for (DestructibleTerrain* t : destructibleTerrains) t->LevelInit(this, fxPoolRef);
}

int Level::BlockLayer() const { return destructibleTerrains.empty() ? -1 : destructibleTerrains.front()->blockLayer; }

void Level::OnBlockDigged() {
  float sum = 0.f;
  float total = 0.f;
  for (const DestructibleTerrain* t : destructibleTerrains) {
    const auto blocks = static_cast<float>(t->Blocks().size());
    sum += t->CompletionPercent() * blocks;
    total += blocks;
  }
  _completionPercent = total > 0.f ? sum / total : 0.f;
  if (progressView) progressView->SetProgression(_completionPercent / diggingPercentageToWin);
  _gains += gainPerBlock;
}

void Level::OnGemstoneCrushed(float gain) { _gains += gain; }
