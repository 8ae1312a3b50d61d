#include "platform/gui/ui_projection.h"

#include <cmath>

namespace plat {

glm::mat4 PixelToClip(glm::ivec2 screen) {
  const float w = static_cast<float>(screen.x > 0 ? screen.x : 1);
  const float h = static_cast<float>(screen.y > 0 ? screen.y : 1);
  glm::mat4 m(0.f);
  m[0][0] = 2.f / w;
  m[1][1] = 2.f / h;
  m[3][0] = -1.f;
  m[3][1] = -1.f;
  m[3][3] = 1.f;
  return m;
}

glm::vec2 ClipToPixel(const glm::mat4& toClip, glm::vec2 local, glm::ivec2 screen) {
  const glm::vec4 c = toClip * glm::vec4(local, 0.f, 1.f);
  const float w = std::abs(c.w) > 1e-12f ? c.w : 1e-12f;
  const glm::vec2 ndc(c.x / w, c.y / w);
  return (ndc * 0.5f + 0.5f) * glm::vec2(screen);
}

bool PixelToLocal(const glm::mat4& toClip, glm::vec2 pixel, glm::ivec2 screen, glm::vec2& local) {
  // Restricted to z = 0, clip = H * (x, y, 1) with H built from columns 0, 1 and 3 (rows x, y, w).
  const glm::mat3 h(glm::vec3(toClip[0].x, toClip[0].y, toClip[0].w), glm::vec3(toClip[1].x, toClip[1].y, toClip[1].w),
                    glm::vec3(toClip[3].x, toClip[3].y, toClip[3].w));
  const float det = glm::determinant(h);
  if (std::abs(det) < 1e-20f) return false;
  const glm::vec2 ndc = pixel / glm::vec2(glm::max(screen, glm::ivec2(1))) * 2.f - 1.f;
  const glm::vec3 p = glm::inverse(h) * glm::vec3(ndc, 1.f);
  if (std::abs(p.z) < 1e-12f) return false;
  local = glm::vec2(p.x, p.y) / p.z;
  // A point behind a perspective camera maps back with a negative clip w.
  const glm::vec4 back = toClip * glm::vec4(local, 0.f, 1.f);
  return back.w > 0.f;
}

}  // namespace plat
