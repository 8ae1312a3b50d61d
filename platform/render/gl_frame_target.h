#pragma once
// The framebuffer a frame is drawn into. It outlives the frame, so the last
// frame can be read back at any time (screenshots, tests) and then copied to
// the window. With multisampling the frame is drawn multisampled and resolved
// into the readable buffer. Back-end header.
#include <epoxy/gl.h>

#include <string>

#include "platform/render/image.h"

namespace plat::gl {

class FrameTarget {
 public:
  bool Resize(int width, int height, int samples, std::string& error);
  void Release();
  // Binds the buffer to draw the frame into.
  void BindForDrawing() const;
  GLuint drawFramebuffer() const { return msaaFbo_ ? msaaFbo_ : fbo_; }
  // Resolves multisampling, if any, into the readable buffer.
  void Resolve() const;
  // Copies the finished frame to the default framebuffer (the window).
  void BlitToScreen(int screenWidth, int screenHeight) const;
  // The last resolved frame.
  Image Read() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0, samples_ = 0;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
};

}  // namespace plat::gl
