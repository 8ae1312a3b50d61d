#pragma once
// The runner demo scene, written as code: the SDK's managers and screens, the
// follow rig, and a course (a banded track with rails and hurdles, an arrival
// arch) with the player's runner racing two others; each runner has its
// ragdoll bones and is ranked as it goes. The course is built afresh when the
// game is reset behind the end screen's curtain.
#include "app/scene_registry.h"

void AssembleDemoRunnerScene(plat::Scene& scene, const SceneOptions& options);
