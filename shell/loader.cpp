/*
 * Keeps its object across scene loads from Awake on, then runs the one-time set-up from Start.
 */
#include "shell/loader.h"

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/services/analytics.h"

void Loader::Awake() { scene().DontDestroyOnLoad(&node()); }

void Loader::Start() { RunSetUp(); }

void Loader::RunSetUp() {
  if (isGameLoaded) return;
  // Set before the work, so a repeated call returns at once.
  isGameLoaded = true;
  plat::Analytics::Backend().Initialize();
  plat::Time::setTargetFrameRate(buildSettings.targetFPS);
}
