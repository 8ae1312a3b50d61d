#pragma once
// `burrowers --scene shell`: the app shell on the publisher framework, with
// its splash, menu, in-game task, end-game windows, shop and options.
#include "app/scene_registry.h"

void BuildShellScene(plat::Scene& scene, const SceneOptions& options);
