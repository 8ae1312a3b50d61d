/*
 * Queues rectangles on the CPU and draws them in one blended call. Begin sets the target size and
 * empties the queue, Rect appends four vertices per rectangle, and End uploads and draws them,
 * creating the program and buffers the first time it has something to draw. The buffers are kept
 * between frames and only grow until ReleaseGpu, which like End needs the GL context to be
 * current.
 */
#include "platform/render/quad_painter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/render/gl_program.h"

namespace plat {
namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

QuadPainter::~QuadPainter() { ReleaseGpu(); }

// Zeroed names make a second call, or the destructor after it, do nothing, and let End build
// everything again. The capacities must go back to 0 too, or End would skip allocating storage for
// the new buffers.
void QuadPainter::ReleaseGpu() {
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  program_ = vao_ = vbo_ = ibo_ = 0;
  quadCapacity_ = vboCapacity_ = 0;
}

void QuadPainter::Begin(int pixelWidth, int pixelHeight) {
  width_ = std::max(1, pixelWidth);
  height_ = std::max(1, pixelHeight);
  vertices_.clear();
  drawCalls_ = 0;
}

void QuadPainter::Rect(const glm::vec4& r, const glm::vec4& color) {
  const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  const float xs[4] = {r.x, r.x + r.z, r.x + r.z, r.x};
  const float ys[4] = {r.y, r.y, r.y + r.w, r.y + r.w};
  for (int i = 0; i < 4; ++i) vertices_.push_back({xs[i], ys[i], 0.f, 0.f, 0.f, {c[0], c[1], c[2], c[3]}});
}

void QuadPainter::End() {
  if (vertices_.empty()) return;
  if (!program_) {
    std::string error;
    program_ = gl::BuildProgram(gl::kOverlayVertexShader, gl::kOverlayFragmentShader, error);
    if (!program_) return;
    screenLoc_ = glGetUniformLocation(program_, "u_screen");
    useTextureLoc_ = glGetUniformLocation(program_, "u_useTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(gl::kPosition);
    glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(gl::kUv);
    glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(gl::kColor);
    glVertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // The vertex array records this binding, so binding vao_ later brings the index buffer back.
    // The array buffer binding is not recorded, so it is set again before each upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  }
  glBindVertexArray(vao_);
  const std::size_t quads = vertices_.size() / 4;
  if (quads > quadCapacity_) {
    quadCapacity_ = std::max<std::size_t>(quads, quadCapacity_ * 2);
    std::vector<std::uint32_t> idx;
    idx.reserve(quadCapacity_ * 6);
    // Quad 1 uses 4, 5, 6 and 4, 6, 7, which relies on Rect adding corners in order around the
    // rectangle.
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Sized by the vector's capacity, not its size, so storage is reallocated only when the vector
  // itself has grown.
  if (vertices_.capacity() > vboCapacity_) {
    vboCapacity_ = vertices_.capacity();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glUseProgram(program_);
  glUniform2f(screenLoc_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1f(useTextureLoc_, 0.f);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque pixel stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5
  // = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
  vertices_.clear();
}

}  // namespace plat
