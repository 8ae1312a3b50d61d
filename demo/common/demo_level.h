#pragma once
// DemoLevel: holds a demo scene's course (the character, its obstacles and
// goals) and builds it afresh when the game is reset behind the end flow's
// curtain, the way the game's level manager rebuilds its level, so that each
// game starts from a fresh course.
#include <functional>

#include "platform/core/component.h"

namespace plat {
class Node;
}

namespace Quenvo {

class DemoLevel : public plat::Component {
 public:
  // Builds the course under the given node; set before the node is active.
  std::function<void(plat::Node& container)> buildLevel;

  // Drops the course at once and builds it again.
  void Rebuild();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void GameManager_OnGameReset(bool success);
};

}  // namespace Quenvo
