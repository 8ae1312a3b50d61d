/*
 * Passes a given level, the next one in a collection, or the current one again to the loading
 * manager. Each call does nothing when there is no manager, and the last two also need a current
 * level.
 */
#include "shell/level_helper.h"

#include "platform/publisher/loading_manager.h"

void LevelHelper::LoadLevel(plat::LevelDescriptionPtr level) {
  if (auto* loading = plat::LoadingManager::Instance()) loading->StartLoading(std::move(level));
}

void LevelHelper::LoadNextLevel(const plat::LevelCollection& collection) {
  auto* loading = plat::LoadingManager::Instance();
  if (!loading || !loading->CurrentLevel()) return;
  plat::LevelDescriptionPtr next;
  collection.TryGetNextLevel(loading->CurrentLevel().get(), next);  // not found leaves `next` empty
  loading->StartLoading(next);
}

void LevelHelper::ReloadLevel() {
  auto* loading = plat::LoadingManager::Instance();
  if (loading && loading->CurrentLevel()) loading->StartLoading(loading->CurrentLevel());
}
