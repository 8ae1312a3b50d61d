#pragma once
// QuadPainter: flat-coloured screen rectangles for overlays, in pixels with
// the origin at the bottom-left, blended, drawn in one call at End(). Use it
// only inside RenderOverlay::DrawOverlay; call ReleaseGpu() from
// RenderOverlay::OnRendererShutdown.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plat {

class QuadPainter {
 public:
  QuadPainter() = default;
  ~QuadPainter();
  QuadPainter(const QuadPainter&) = delete;
  QuadPainter& operator=(const QuadPainter&) = delete;

  void Begin(int pixelWidth, int pixelHeight);
  // rect = (x, y, width, height) in pixels.
  void Rect(const glm::vec4& rect, const glm::vec4& color);
  // Draws what was queued since Begin and leaves blending off.
  void End();
  void ReleaseGpu();
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float x, y, z;
    float u, v;
    std::uint8_t color[4];
  };
  std::vector<Vertex> vertices_;
  int width_ = 1, height_ = 1;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  int screenLoc_ = -1, useTextureLoc_ = -1;
  std::size_t quadCapacity_ = 0, vboCapacity_ = 0;
  int drawCalls_ = 0;
};

}  // namespace plat
