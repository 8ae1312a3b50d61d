/*
 * Sets up a hidden SDL window with an OpenGL ES 3.0 context and an RGBA8 framebuffer that tests
 * draw into and read back. The constructor stops at the first failing step and leaves its message
 * in error_, so ok_ turns true only once the framebuffer is complete. A test then calls Clear,
 * draws, and calls Read before asking Pixel for colours.
 */
#include "tests/gui/offscreen_gl.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace guitest {

OffscreenGl::OffscreenGl(int width, int height) : width_(width), height_(height) {
  // The last argument 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // as under ctest, when run by hand
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video: ") + SDL_GetError();
    return;
  }
  videoInit_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  window_ = SDL_CreateWindow("gui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error_ = std::string("SDL window: ") + SDL_GetError();
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("GLES 3.0 context: ") + SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error_ = "offscreen framebuffer incomplete";
    return;
  }
  ok_ = true;
}

OffscreenGl::~OffscreenGl() {
  // Deleting GL objects needs the context, so they go first. Names still 0 after an early stop are
  // ignored by GL.
  if (context_) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::Clear(glm::vec4 c) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void OffscreenGl::Read() {
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Rows are packed without padding, which the index in Pixel relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

glm::u8vec4 OffscreenGl::Pixel(int x, int y) const {
  // Points outside the framebuffer, and calls before the first Read, give transparent black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {0, 0, 0, 0};
  // With a width of 540, pixel (310, 480) starts at byte (480 * 540 + 310) * 4 = 1038040.
  const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace guitest
