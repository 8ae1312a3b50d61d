#pragma once
// What both demo scenes stand on: the SDK with the HUD's stick switched on and
// no pools, a sun, the SDK's start and end screens, and a course rebuilt on
// every reset. Each scene adds only its camera rig and its course.
#include <functional>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "sdk/sdk_setup.h"

struct DemoSceneFrame {
  Quenvo::SdkAssets assets;
  Quenvo::SdkScene sdk;
};

using DemoRigBuilder = std::function<void(plat::Scene&, plat::Camera&, const std::shared_ptr<const Quenvo::GameSettings>&)>;
using DemoCourseBuilder = std::function<void(plat::Scene&, plat::Node& container)>;

// Builds the frame, then the rig (given the main camera and the settings the
// scene runs with), then the screens, then the course.
DemoSceneFrame AssembleDemoScene(plat::Scene& scene, float anchorTrail, const DemoRigBuilder& buildRig,
                                 DemoCourseBuilder buildCourse);
