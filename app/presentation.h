#pragma once
// What a player sees and touches, set up the same way by every front end (the
// desktop program and the browser page): the renderer with the UI pass drawn
// over the scene, and the SDL input back end.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/gui/gui_renderer.h"
#include "platform/render/renderer.h"

class Presentation {
 public:
  Presentation() = default;
  // The UI pass leaves the renderer's list before the engine, and so the GL context, goes.
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  // Opens the window or offscreen surface, adds the UI pass and the input back
  // end. False with one line in `error` when rendering cannot start.
  bool Start(plat::Engine& engine, const plat::RenderConfig& config, std::string& error);
  plat::Renderer* renderer() const { return renderer_; }

 private:
  plat::Renderer* renderer_ = nullptr;
  std::unique_ptr<plat::GuiRenderer> gui_;
};
