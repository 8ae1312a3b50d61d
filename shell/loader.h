#pragma once
// Loader: the app's one-time start-up, on an object that survives scene
// loads: starts the analytics SDK and sets the target frame rate from the
// build settings, once per loader object.
#include "platform/core/component.h"
#include "platform/publisher/build_settings.h"

class Loader : public plat::Component {
 public:
  bool isGameLoaded = false;
  plat::BuildSettings buildSettings;

  // The set-up run at start; a second run does nothing.
  void RunSetUp();

 protected:
  void Awake() override;
  void Start() override;
};
