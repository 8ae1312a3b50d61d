#pragma once
// The maps between an interface node's local units, clip space and screen
// pixels (origin bottom-left). Every node's placement is one 4x4 matrix from
// its local units to clip space; on the node's z = 0 plane that matrix is a
// plane-to-plane map, so a screen point can be taken back into local units
// exactly, for flat screen canvases and tilted world canvases alike.
#include <glm/glm.hpp>

namespace plat {

// Pixels to clip space; z is flattened to 0 so that depth never clips the interface.
glm::mat4 PixelToClip(glm::ivec2 screen);
// Local units to pixels through a local-to-clip matrix.
glm::vec2 ClipToPixel(const glm::mat4& toClip, glm::vec2 local, glm::ivec2 screen);
// The local point that lands on `pixel`; false when the plane is seen edge-on or from behind.
bool PixelToLocal(const glm::mat4& toClip, glm::vec2 pixel, glm::ivec2 screen, glm::vec2& local);

}  // namespace plat
