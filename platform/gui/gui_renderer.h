#pragma once
// GuiRenderer: the overlay pass that draws every active canvas of an engine
// over the 3D scene. The app creates it only when a GL renderer exists and
// hands it to the render module's overlay list; headless runs never make one,
// and nothing here touches GL before the first DrawOverlay.
//
// Per frame: the canvases are laid out and listed in draw order, every graphic
// adds its quads to one CPU vertex list, the list is uploaded into one vertex
// buffer and drawn with one draw call per run of quads sharing a texture
// (shapes share a white texture, so a screen of panels and buttons is a
// handful of draws). Blending is premultiplied alpha; pictures are
// premultiplied on upload so that filtering does not bleed dark fringes.
// Text lines and pictures are uploaded once and kept while they are used.
//
// Hooking it up (the app, once a Renderer module exists):
//   gui = std::make_unique<plat::GuiRenderer>(engine);
//   renderer->AddOverlay(gui.get());
//   ...
//   renderer->RemoveOverlay(gui.get()); gui.reset();   // before the Renderer goes
// The GL objects belong to the context that was current at the first draw;
// the renderer's shutdown notice frees them, and so does ReleaseGL or the
// destructor while that context is current.
#include <memory>
#include <string>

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

  Engine* engine_;
  std::unique_ptr<Gl> gl_;
  UIFrame frame_;
  UIMesh mesh_;
  Stats stats_;
  std::string error_;
  bool failed_ = false;
};

}  // namespace plat
