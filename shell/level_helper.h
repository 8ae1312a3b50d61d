#pragma once
// LevelHelper: level loads for binding to buttons and events in the scene
// data. Unlike a level change through the controller, these leave the windows
// and the screen state as they are.
#include "platform/core/component.h"
#include "platform/publisher/level_collection.h"

class LevelHelper : public plat::Component {
 public:
  void LoadLevel(plat::LevelDescriptionPtr level);
  // The collection's level after the current one (the first after the last).
  // Nothing is loaded without a current level or when it is not in the collection.
  void LoadNextLevel(const plat::LevelCollection& collection);
  void ReloadLevel();
};
