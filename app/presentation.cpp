/*
 * Starts the renderer, puts the UI pass over it and adds SDL input, in that order; nothing further
 * is set up when rendering fails.
 */
#include "app/presentation.h"

#include "platform/input/sdl_input.h"

Presentation::~Presentation() {
  // Either pointer is null when Start failed or never ran.
  if (renderer_ && gui_) renderer_->RemoveOverlay(gui_.get());
}

bool Presentation::Start(plat::Engine& engine, const plat::RenderConfig& config, std::string& error) {
  renderer_ = &engine.AddModule<plat::Renderer>(engine, config);
  if (!renderer_->ok()) {
    error = "cannot start rendering: " + renderer_->error();
    return false;
  }
  gui_ = std::make_unique<plat::GuiRenderer>(engine);
  renderer_->AddOverlay(gui_.get());
  engine.AddModule<plat::SdlInput>(engine);
  return true;
}
