#pragma once
// The scenes `burrowers --scene NAME` can start. Each scene's assembly (the
// scene data, written as code) lives in its own file and registers a builder here.
#include <functional>
#include <string>

#include "platform/core/scene.h"

struct SceneOptions {
  int botRuns = 0;
};

using SceneAssembly = std::function<void(plat::Scene&, const SceneOptions&)>;

// Returns the builder for a scene name, or an empty function when there is none yet.
SceneAssembly FindSceneAssembly(const std::string& name);
