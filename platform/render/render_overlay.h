#pragma once
// A screen-space pass drawn after the 3D scene, in the same GL context and
// frame (the UI toolkit and debug overlays). The renderer calls overlays in the
// order they were added, then presents the frame.
namespace plat {

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  // Called with the drawable size in pixels, GL state reset to defaults, depth test off.
  virtual void DrawOverlay(int pixelWidth, int pixelHeight) = 0;
  // Lower draws first.
  virtual int OverlayOrder() const { return 0; }
};

}  // namespace plat
