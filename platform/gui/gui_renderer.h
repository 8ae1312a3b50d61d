#pragma once
// GuiRenderer: the overlay pass that draws every active canvas of an engine
// over the 3D scene. The app creates it only when a GL renderer exists and
// hands it to the render module's overlay list; headless runs never make one,
// and nothing here touches GL before the first DrawOverlay.
//
// Per frame: the canvases are laid out (once, shared with the next input
// poll) and listed in draw order, every graphic adds its quads to one CPU
// vertex list, only the quads that changed since the last frame are sent to
// the one vertex buffer, and it is drawn with one draw call per run of quads
// sharing a texture. Text lines live in one atlas texture whose first texels
// are a white patch that flat shapes sample, so a screen of panels, buttons
// and labels is one draw, and a picture adds one. Blending is premultiplied
// alpha; pictures are premultiplied on upload so that filtering does not bleed
// dark fringes. Text lines and pictures are uploaded once and kept while they
// are used.
//
// Hooking it up (the app, once a Renderer module exists):
//   gui = std::make_unique<plat::GuiRenderer>(engine);
//   renderer->AddOverlay(gui.get());
//   ...
//   renderer->RemoveOverlay(gui.get()); gui.reset();   // before the Renderer goes
// The GL objects belong to the context that was current at the first draw;
// the renderer's shutdown notice frees them, and so does ReleaseGL or the
// destructor while that context is current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/ui_frame.h"
#include "platform/gui/ui_mesh.h"
#include "platform/render/render_overlay.h"

namespace plat {

class Engine;

class GuiRenderer final : public RenderOverlay {
 public:
  struct Stats {
    int quads = 0;
    int drawCalls = 0;
    int textTextures = 0;     // cached text lines
    int pictureTextures = 0;  // cached pictures
    int uploads = 0;          // textures uploaded by the last draw
    std::size_t bytesUploaded = 0;  // vertices and texels the last draw sent to GL
  };

  explicit GuiRenderer(Engine& engine);
  ~GuiRenderer() override;
  GuiRenderer(const GuiRenderer&) = delete;
  GuiRenderer& operator=(const GuiRenderer&) = delete;

  void DrawOverlay(int pixelWidth, int pixelHeight) override;
  // Over the 3D scene and under debug overlays.
  int OverlayOrder() const override { return 100; }

  // The GL context is about to go: frees the GL objects.
  void OnRendererShutdown() override { ReleaseGL(); }

  // Frees every GL object; the next draw makes them again.
  void ReleaseGL();

  const Stats& lastStats() const { return stats_; }
  // Why the pass draws nothing (shaders that did not build), or empty.
  const std::string& error() const { return error_; }

 private:
  struct Gl;
  bool EnsureGl();
  void UploadChangedVertices(Gl& gl);

  Engine* engine_;
  std::unique_ptr<Gl> gl_;
  struct Run {
    unsigned texture;
    std::uint32_t firstQuad, quadCount;
  };
  std::vector<UIVertex> vertices_;  // the frame's quads as drawn (texture coordinates in the atlas); swapped into the buffer's record once sent
  std::vector<Run> runs_;           // draw calls: neighbouring quads sharing a texture
  UIMesh mesh_;
  Stats stats_;
  std::string error_;
  bool failed_ = false;
};

}  // namespace plat
