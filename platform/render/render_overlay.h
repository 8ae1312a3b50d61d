#pragma once
// A screen-space pass drawn after the 3D scene, in the same GL context and
// frame (the UI toolkit and debug overlays). The renderer calls overlays by
// OverlayOrder (lower first; equal orders in the order they were added), then
// reads the frame back if asked and presents it.
namespace plat {

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  // Called with the drawable size in pixels and GL state reset to defaults:
  // depth test, culling, blending and scissor off, no program or vertex array
  // bound, texture unit 0 active, the viewport covering the whole drawable, and
  // the frame's framebuffer bound (draw into it; never bind framebuffer 0).
  virtual void DrawOverlay(int pixelWidth, int pixelHeight) = 0;
  // Lower draws first.
  virtual int OverlayOrder() const { return 0; }
  // The GL context is about to go away: free GL objects now.
  virtual void OnRendererShutdown() {}
};

}  // namespace plat
