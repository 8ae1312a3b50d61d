#pragma once
// The humanoid demo scene, written as code: the SDK's managers and screens, a
// follow camera, and a course (a walled field with crates, patrolling
// enemies and a finish arch) with the humanoid player wearing one of four
// skin types of five skins each. The course is built afresh when the game is
// reset behind the end screen's curtain.
#include "app/scene_registry.h"

void AssembleDemoHumanoidScene(plat::Scene& scene, const SceneOptions& options);
