#pragma once
// What a load is started with and what it reports back.
#include <functional>
#include <memory>

#include "platform/core/routine.h"
#include "platform/publisher/level_description.h"

namespace plat {

class LoadingScreen;
class Node;

struct LoadingSettings {
  LoadingScreen* loadingScreen = nullptr;     // none: the loading manager's default screen
  std::function<Routine()> onLoadingStarted;  // awaited once the screen is up, before the old level goes
};

// Shared between the loading manager and whoever started the load.
struct LoadingProgress {
  LevelDescriptionPtr level;
  float progress = 0.f;  // 0 when started, 1 when the loading screen starts to go
  bool done = false;
};
using LoadingProgressPtr = std::shared_ptr<LoadingProgress>;

// A component of a level scene that gets the last word before a load ends:
// the loading manager awaits every initialiser of the new scene, in scene
// order, before it takes the loading screen away.
class SceneInitializer {
 public:
  virtual ~SceneInitializer() = default;
  virtual Routine InitializeBeforeLoadingEnds(LoadingProgressPtr loadingProgress, LoadingSettings loadingSettings,
                                              LevelDescriptionPtr levelInfo) = 0;
  // The initialiser's scene object; inactive ones are skipped.
  virtual Node& GetSceneObject() = 0;
};

}  // namespace plat
