#include "sdk/save/save_manager.h"

#include "platform/core/app_info.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "sdk/save/save_file.h"

namespace Quenvo {

std::string SaveManager::SavePath() {
  return plat::JoinPath(plat::Engine::Current().app().persistentDataPath, filename);
}

void SaveManager::Save(bool forceSave) {
  if (!saveContainer) return;  // nothing to write before the manager has loaded
  const float now = plat::Time::realtimeSinceStartup();
  if (!forceSave && !(now > lastTimeSaved + delayBetweenSaves)) return;
  const float previous = lastTimeSaved;
  lastTimeSaved = now;
  try {
    plat::EnsureDirectory(plat::Engine::Current().app().persistentDataPath);
    saveContainer->Save(SavePath());
  } catch (...) {
    // The write did not happen, so it must not hold back the next throttled one.
    lastTimeSaved = previous;
    throw;
  }
}

void SaveManager::Clear() {
  auto fresh = std::make_unique<SaveContainer>();
  fresh->appVersion = plat::Engine::Current().app().version;
  saveContainer = std::move(fresh);
}

void SaveManager::NewContainer() { Clear(); }

void SaveManager::ResetStatics() {
  saveContainer.reset();
  lastTimeSaved = 0.f;
  delayBetweenSaves = 10.f;
  lastCorruptFileMovedTo.clear();
}

void SaveManager::Awake() {
  scene().DontDestroyOnLoad(&node());
  LoadOrCreate();
  plat::Engine& engine = plat::Engine::Current();
  quitSubscription_ = engine.OnApplicationQuit().Subscribe(this, [this] { SaveBeforeLeaving(); });
  pauseSubscription_ = engine.OnApplicationPause().Subscribe(this, [this](bool paused) {
    if (paused) SaveBeforeLeaving();
  });
}

void SaveManager::LoadOrCreate() {
  const std::string path = SavePath();
  if (!plat::FileExists(path)) {
    NewContainer();
    return;
  }
  std::unique_ptr<SaveContainer> loaded;
  try {
    loaded = SaveContainer::Load(path);
  } catch (const SaveReadError&) {
    loaded = nullptr;
  }
  if (!loaded) {
    // Keep what could still be recovered out of the way of the next write.
    lastCorruptFileMovedTo = SaveFile::MoveAside(path);
    NewContainer();
    return;
  }
  saveContainer = std::move(loaded);
  saveContainer->appVersion = plat::Engine::Current().app().version;
  saveContainer->isFirstLaunch = false;
}

void SaveManager::Update() {
  if (!saveContainer) return;
  const float dt = plat::Time::deltaTime();
  saveContainer->progression.levelDuration += dt;
  saveContainer->progression.timePlayed += dt;
}

void SaveManager::SaveBeforeLeaving() {
  // Changes a throttled save skipped would otherwise be lost. A failure here has
  // no caller to tell; the previous file is still whole.
  try {
    Save(true);
  } catch (const std::exception&) {
  }
}

void SaveManager::OnDestroy() {
  if (!plat::Engine::HasCurrent()) return;
  plat::Engine& engine = plat::Engine::Current();
  engine.OnApplicationQuit().Unsubscribe(quitSubscription_);
  engine.OnApplicationPause().Unsubscribe(pauseSubscription_);
}

}  // namespace Quenvo
