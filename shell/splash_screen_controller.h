#pragma once
// SplashScreenController: starts the app's first load, the collection's first
// level behind the splash loading screen. An empty collection loads nothing.
#include "platform/core/component.h"
#include "platform/publisher/level_collection.h"
#include "platform/publisher/loading_screen.h"

class SplashScreenController : public plat::Component {
 public:
  plat::LevelCollection* m_levelCollection = nullptr;
  plat::LoadingScreen* m_splashLoadingScreen = nullptr;

 protected:
  void Start() override;

 private:
  static plat::Routine WaitOneFrame();
};
