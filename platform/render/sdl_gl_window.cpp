#include "platform/render/sdl_gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "platform/render/renderer.h"

namespace plat {

SdlGlWindow::~SdlGlWindow() { Close(); }

bool SdlGlWindow::Open(const RenderConfig& config, std::string& error) {
  offscreen_ = config.offscreen;
  if (offscreen_) {
    // The environment normally wins over hints; the override makes --offscreen mean it.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (offscreen_ && (!driver || std::strcmp(driver, "offscreen") != 0)) {
    error = std::string("the offscreen video driver is not available (got '") + (driver ? driver : "none") + "')";
    Close();
    return false;
  }
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The frame is drawn into our own framebuffer; the window needs no depth or samples.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!offscreen_) {
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  }
  // Offscreen, every frame is drawn into the renderer's own framebuffer and
  // nothing is ever shown, so the surface behind the window is never drawn
  // to: a 1x1 one spares its colour buffers (2 MB each at 540x960). The
  // frame's size is the configured one.
  offscreenWidth_ = config.width;
  offscreenHeight_ = config.height;
  const int surfaceWidth = offscreen_ ? 1 : config.width;
  const int surfaceHeight = offscreen_ ? 1 : config.height;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, surfaceWidth, surfaceHeight, flags);
  if (!window_) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!epoxy_is_desktop_gl() && epoxy_gl_version() < 30) {
    error = "the GL context is older than OpenGL ES 3.0";
    Close();
    return false;
  }
  SDL_GL_SetSwapInterval(!offscreen_ && config.vsync ? 1 : 0);
  return true;
}

void SdlGlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

void SdlGlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlGlWindow::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (!window_) return;
  if (offscreen_) {
    width = offscreenWidth_;
    height = offscreenHeight_;
    return;
  }
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace plat
