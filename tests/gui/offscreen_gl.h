#pragma once
// An OpenGL ES 3.0 context with no display (SDL's offscreen driver on Mesa),
// rendering into a framebuffer of its own that the test reads back. It is made
// here until the render module offers one; the GUI pass only needs a current
// context.
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace guitest {

class OffscreenGl {
 public:
  OffscreenGl(int width, int height);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  void Clear(glm::vec4 color);
  // Reads the whole framebuffer; Pixel then answers from that copy.
  void Read();
  // Origin bottom-left, like the interface's pixels.
  glm::u8vec4 Pixel(int x, int y) const;

 private:
  int width_, height_;
  bool ok_ = false;
  bool videoInit_ = false;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  unsigned framebuffer_ = 0, colorBuffer_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace guitest
