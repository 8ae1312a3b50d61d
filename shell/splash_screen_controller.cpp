/*
 * Hands the first level to the loading manager on start; with no manager or no collection, nothing
 * is loaded.
 */
#include "shell/splash_screen_controller.h"

#include "platform/publisher/loading_manager.h"

void SplashScreenController::Start() {
  plat::LoadingSettings settings;
  settings.loadingScreen = m_splashLoadingScreen;
  // A factory, not a running routine: the one-frame wait is created when the hook is called.
  settings.onLoadingStarted = [] { return WaitOneFrame(); };
  auto* loading = plat::LoadingManager::Instance();
  if (loading && m_levelCollection && !m_levelCollection->Empty())
    loading->StartLoading(m_levelCollection->At(0), settings);
}

plat::Routine SplashScreenController::WaitOneFrame() { co_await plat::NextFrame(); }
