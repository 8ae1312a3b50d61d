/*
 * Keeps an offscreen colour and depth framebuffer, with an optional multisampled twin, and copies
 * its picture to the screen or into an image. Resize must succeed before anything else is useful.
 * With multisampling, Resolve has to run after drawing, because both BlitToScreen and Read take
 * their pixels from the single-sample framebuffer. All calls need the owning GL context to be
 * current, and they change the framebuffer bindings without restoring them.
 */
#include "platform/render/gl_frame_target.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat::gl {
namespace {

// Checks whichever framebuffer is bound now, so it must run before another one is bound.
bool Complete(const char* what, std::string& error) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  error = std::string(what) + " framebuffer incomplete (status " + std::to_string(status) + ")";
  return false;
}

}  // namespace

bool FrameTarget::Resize(int width, int height, int samples, std::string& error) {
  width = std::max(1, width);
  height = std::max(1, height);
  // samples_ holds the count asked for, not the clamped one, so repeating a request above the
  // driver's limit still matches and rebuilds nothing.
  if (width == width_ && height == height_ && samples == samples_ && fbo_) return true;
  // Release zeroes width_ and height_, so the new size is stored only after it.
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (!Complete("frame", error)) return false;
  if (samples > 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const GLsizei s = std::min(samples, static_cast<int>(maxSamples));
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (!Complete("multisampled", error)) return false;
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return true;
}

// Clearing the names makes a second call harmless and forces the next Resize to build again.
void FrameTarget::Release() {
  const GLuint fbos[2] = {fbo_, msaaFbo_};
  const GLuint rbs[4] = {color_, depth_, msaaColor_, msaaDepth_};
  for (GLuint f : fbos)
    if (f) glDeleteFramebuffers(1, &f);
  for (GLuint r : rbs)
    if (r) glDeleteRenderbuffers(1, &r);
  fbo_ = color_ = depth_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
  width_ = height_ = 0;
}

void FrameTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer()); }

void FrameTarget::Resolve() const {
  if (!msaaFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // A multisample resolve needs equal source and destination rectangles. Only colour is copied;
  // the depth of fbo_ is left as it was.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::BlitToScreen(int screenWidth, int screenHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool same = screenWidth == width_ && screenHeight == height_;
  // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the stretch, which does
  // not keep the aspect ratio.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Without a framebuffer the image is returned with no GL call made.
Image FrameTarget::Read() const {
  Image img(width_, height_);
  if (!fbo_) return img;
  std::vector<std::uint8_t> rows(img.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one; images keep the top row first.
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  // With height 4, GL row 0 lands in image row 3 and GL row 3 in image row 0.
  for (int y = 0; y < height_; ++y) std::memcpy(img.Row(height_ - 1 - y), rows.data() + static_cast<std::size_t>(y) * stride, stride);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return img;
}

}  // namespace plat::gl
