#pragma once
// Level: the component on the root of every level template. When the level
// object is created it builds its terrains; it turns their completion shares
// into the level's completion (dug blocks over all blocks), pushes the
// progress to the HUD and adds up the gains paid out at the end of the run.
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace Quenvo {
class SpawnPoolRef;
}
class DestructibleTerrain;
class ILevelProgressView;

class Level : public plat::Component {
 public:
  std::shared_ptr<Quenvo::SpawnPoolRef> fxPoolRef;
  float gainPerBlock = 0.5f;
  float _completionPercent = 0.f;
  std::vector<DestructibleTerrain*> destructibleTerrains;
  float diggingPercentageToWin = 0.9f;
  float _gains = 0.f;

  // The upper HUD while it lives: it sets itself here and clears it when destroyed.
  static inline thread_local ILevelProgressView* progressView = nullptr;

  float CompletionPercent() const { return _completionPercent; }
  float Gains() const { return _gains; }
  // The layer of the first terrain's blocks, which digging bodies recognise
  // as terrain; -1 (no layer) for a level without terrain.
  int BlockLayer() const;
  // The end-of-run test: only a completion strictly above the threshold wins.
  bool IsWon() const { return _completionPercent > diggingPercentageToWin; }

  void OnBlockDigged();
  void OnGemstoneCrushed(float gain);

 protected:
  void Awake() override;
};
