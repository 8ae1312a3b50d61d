#pragma once
// The SDK's screens as the demo scenes use them: the start screen with its
// play button only (the board's buttons and level label have no board to
// serve), the upper HUD with its stick and progress bar, and the end screen.
// Build them after the camera is in place, as the end confetti hangs from it,
// and before the characters, which look the HUD up when they start.
namespace plat {
class Scene;
}

namespace Quenvo {

struct SdkAssets;

struct DemoScreens {
  static void Build(plat::Scene& scene, const SdkAssets& assets);
};

}  // namespace Quenvo
