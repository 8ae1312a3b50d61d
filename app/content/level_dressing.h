#pragma once
// LevelDressing: the level objects' scene data, applied each time the level
// manager builds a level (OnLevelCreated). Every gemstone gets its tier's
// model, its shards effect and a tag naming the unit level that breaks it.
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace plat {
class Node;
}
class GemStone;

class LevelDressing : public plat::Component {
 public:
  static constexpr float kTagHeight = 0.85f;

  // Dresses the gemstones under `levelRoot`.
  void Dress(plat::Node& levelRoot);
  static void DressGemStone(GemStone& stone, const plat::MaterialPtr& look);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GameManager_OnLevelCreated();
  plat::MaterialPtr gemLook_;
  bool subscribed_ = false;
};
