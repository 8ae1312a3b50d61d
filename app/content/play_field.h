#pragma once
// PlayField: the fixed surroundings every level is played in. The board sits
// on a slab of 18 grass tiles at the world origin, walled on three sides; in
// front of it lies the pit the levels' terrains fill, its light stone floor
// showing wherever the ground has been dug away; a meadow with trees and
// rocks frames it all. Also the light, the background colour and the units
// zone the returning bodies look for.
//
//   z  -2.5 ........ 1.5 | 2 ................ 12 |
//      board (x -3 .. 4)  ledge   pit (x -3 .. 4)   far wall
#include <glm/glm.hpp>

namespace plat {
class Camera;
class Scene;
}  // namespace plat

struct PlayField {
  // The pit that level terrains are laid in: x from -3 to 4, z from 2 to 12, floor at -1.
  static constexpr float kPitMinX = -3.f;
  static constexpr float kPitMaxX = 4.f;
  static constexpr float kPitNearZ = 2.f;
  static constexpr float kPitFarZ = 12.f;
  static constexpr float kPitFloorY = -1.f;

  // A phone held upright: the board in the lower part of the screen, above
  // the buy buttons, and the whole pit ahead of it up to the upper HUD.
  static constexpr glm::vec3 kCameraPosition{0.5f, 10.75f, -4.25f};
  static constexpr float kCameraPitchDegrees = 58.f;
  static constexpr float kCameraFieldOfView = 68.f;

  // Builds the light, the floor, walls, units zone and scenery into `scene`.
  static void Build(plat::Scene& scene);
  // The background and lens of the main camera; narrower screens than 9:16 get a wider lens.
  static void SetUpCamera(plat::Camera& camera);
};
