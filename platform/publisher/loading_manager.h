#pragma once
// LoadingManager: loads levels. A load shows the loading screen, runs the
// loading-started hook, swaps the scene for the level's (everything not kept
// across loads goes), waits a frame so the new scene has started, awaits its
// scene initialisers and takes the loading screen away. The manager's own
// object is kept across loads. The last manager created is Instance.
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene.h"
#include "platform/publisher/loading_types.h"

namespace plat {

class LoadingManager : public Component {
 public:
  static LoadingManager* Instance() { return instance_; }

  LoadingScreen* defaultLoadingScreen = nullptr;

  // Level descriptions name their scene; the builder makes it.
  void RegisterLevelScene(const std::string& sceneName, SceneBuilder builder);
  bool HasLevelScene(const std::string& sceneName) const { return scenes_.count(sceneName) != 0; }

  // The level loaded last (set once its scene is built), or none.
  const LevelDescriptionPtr& CurrentLevel() const { return current_; }
  bool IsLoading() const { return static_cast<bool>(loading_); }

  // A start while a load runs is ignored and gets the running load's progress.
  // A level whose scene is not registered is a content fault: throws std::runtime_error.
  LoadingProgressPtr StartLoading(LevelDescriptionPtr level);
  LoadingProgressPtr StartLoading(LevelDescriptionPtr level, LoadingSettings settings);

  // Raised when a load has completely ended (screen gone).
  Event<LevelDescription&> OnLoadingEnded{"LoadingManager.OnLoadingEnded"};

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine RunLoad(LoadingProgressPtr progress, LoadingSettings settings, SceneBuilder builder);

  static LoadingManager* instance_;
  std::map<std::string, SceneBuilder> scenes_;
  LevelDescriptionPtr current_;
  LoadingProgressPtr loading_;
};

}  // namespace plat
