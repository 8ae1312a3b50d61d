/*
 * Runs one level load at a time as a routine on a node that outlives the scene swap. StartLoading
 * checks the request and hands back a shared progress object, which RunLoad then advances frame by
 * frame. loading_ marks the load as running from before the routine starts until the screen has
 * closed.
 */
#include "platform/publisher/loading_manager.h"

#include <stdexcept>
#include <vector>

#include "platform/core/node.h"
#include "platform/publisher/loading_screen.h"

namespace plat {
namespace {

// An inactive node is skipped with its whole subtree, so initialisers under it are not awaited.
void CollectInitializers(Node& node, std::vector<SceneInitializer*>& out) {
  if (!node.activeInHierarchy()) return;
  for (auto& c : node.components())
    if (auto* init = dynamic_cast<SceneInitializer*>(c.get())) out.push_back(init);
  for (Node* child : node.children()) CollectInitializers(*child, out);
}

}  // namespace

LoadingManager* LoadingManager::instance_ = nullptr;

void LoadingManager::Awake() {
  instance_ = this;
  // RunLoad belongs to this component and must carry on after scene().Load has removed the old
  // scene.
  scene().DontDestroyOnLoad(&node());
}

void LoadingManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void LoadingManager::RegisterLevelScene(const std::string& sceneName, SceneBuilder builder) {
  scenes_[sceneName] = std::move(builder);
}

LoadingProgressPtr LoadingManager::StartLoading(LevelDescriptionPtr level) {
  return StartLoading(std::move(level), LoadingSettings{});
}

LoadingProgressPtr LoadingManager::StartLoading(LevelDescriptionPtr level, LoadingSettings settings) {
  if (!level) return nullptr;
  if (loading_) return loading_;
  auto it = scenes_.find(level->sceneName);
  // Thrown before loading_ is set, so a failed start does not block later ones.
  if (it == scenes_.end())
    throw std::runtime_error("level '" + level->name + "': sceneName: no level scene '" + level->sceneName +
                             "' is registered");
  loading_ = std::make_shared<LoadingProgress>();
  loading_->level = std::move(level);
  LoadingProgressPtr progress = loading_;
  StartRoutine(RunLoad(progress, std::move(settings), it->second));
  return progress;
}

// The parameters are taken by value because the routine goes on after StartLoading has returned.
Routine LoadingManager::RunLoad(LoadingProgressPtr progress, LoadingSettings settings, SceneBuilder builder) {
  LoadingScreen* screen = settings.loadingScreen ? settings.loadingScreen : defaultLoadingScreen;
  if (screen) co_await screen->Open();
  if (settings.onLoadingStarted) co_await settings.onLoadingStarted();
  progress->progress = 0.25f;
  // The swap never happens inside the caller's own call: whoever started the
  // load (a button of the old level) returns before its scene goes.
  co_await NextFrame();

  current_ = progress->level;
  scene().Load(builder);
  co_await NextFrame();  // the new scene's components have had their Start
  progress->progress = 0.75f;

  // The list is complete before the first initialiser runs: those created meanwhile are not
  // awaited, and those listed must stay alive until their turn.
  std::vector<SceneInitializer*> initializers;
  for (Node* root : std::vector<Node*>(scene().roots())) CollectInitializers(*root, initializers);
  for (SceneInitializer* init : initializers)
    co_await init->InitializeBeforeLoadingEnds(progress, settings, progress->level);

  progress->progress = 1.f;
  if (screen) co_await screen->Close();
  progress->done = true;
  // Cleared before the event, so that a listener can start the next load from it instead of being
  // handed this finished one.
  loading_.reset();
  OnLoadingEnded.Raise(*progress->level);
}

}  // namespace plat
