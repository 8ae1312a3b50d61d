#pragma once
// The screens of the game scene: the SDK's screens and HUD, with the board's
// buttons, labels, tutorial overlays and hints built as part of the start
// screen and handed to the board.
#include "ui/screens_layout.h"

namespace plat {
class Scene;
}
namespace Quenvo {
struct SdkAssets;
}
struct GameSceneHandles;

// Builds the screens into the scene, gives the board its controls (the one
// set there is) and points the handles at them.
Quenvo::Screens AddGameScreens(plat::Scene& scene, const Quenvo::SdkAssets& sdk, GameSceneHandles& handles);
