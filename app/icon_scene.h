#pragma once
// The picture the installed game shows on a phone's home screen, drawn by the
// game's own renderer: a top-level digger of the board on its tile, under the
// game's sky. `icon` fills the square; `icon-maskable` keeps the figure inside
// the middle circle that a launcher's mask (circle, squircle, teardrop) always
// leaves. Rendered at build time with
//   burrowers --scene icon --offscreen --size 512x512 --frames 2 --screenshot icon-512.png
#include "app/scene_registry.h"

void AssembleIconScene(plat::Scene& scene, const SceneOptions& options);
void AssembleMaskableIconScene(plat::Scene& scene, const SceneOptions& options);
