#include "gameplay/terrain/triangulate.h"

namespace {
// Scratch for one Execute; kept so a warm rebuild allocates nothing.
thread_local std::vector<std::uint8_t> cut;

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
}  // namespace

bool Triangulate::TriangleContainsPoint(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 p) {
  const float d1 = Cross(a, b, p);
  const float d2 = Cross(b, c, p);
  const float d3 = Cross(c, a, p);
  return (d1 > 0.f && d2 > 0.f && d3 > 0.f) || (d1 < 0.f && d2 < 0.f && d3 < 0.f);
}

void Triangulate::Execute(const std::vector<glm::vec3>& vertices, int begin, int end,
                          std::vector<std::uint32_t>& triangles) {
  const int n = end - begin;
  if (n < 3) return;
  if (n == 3) {
    triangles.push_back(static_cast<std::uint32_t>(begin));
    triangles.push_back(static_cast<std::uint32_t>(begin + 1));
    triangles.push_back(static_cast<std::uint32_t>(begin + 2));
    return;
  }

  auto at = [&](int i) { return glm::vec2(vertices[static_cast<std::size_t>(i)]); };
  auto isCut = [&](int i) { return cut[static_cast<std::size_t>(i - begin)] != 0; };
  cut.assign(static_cast<std::size_t>(n), 0);
  int remaining = n;
  int a = begin, b = begin + 1, c = begin + 2;

  for (int step = 0; step < 3 * n + 1; ++step) {
    const glm::vec2 A = at(a), B = at(b), C = at(c);
    bool ear = Cross(A, B, C) <= 0.f;
    for (int i = begin; ear && i < end; ++i) {
      if (i == a || i == b || i == c || isCut(i)) continue;
      if (TriangleContainsPoint(A, B, C, at(i))) ear = false;
    }

    if (ear) {
      triangles.push_back(static_cast<std::uint32_t>(a));
      triangles.push_back(static_cast<std::uint32_t>(b));
      triangles.push_back(static_cast<std::uint32_t>(c));
      if (remaining == 3) return;
      cut[static_cast<std::size_t>(b - begin)] = 1;
      --remaining;
    } else {
      a = b;
    }

    b = c;
    int next = b;
    for (int k = 0; k < n; ++k) {
      next = next + 1 == end ? begin : next + 1;
      if (!isCut(next)) break;
    }
    c = next;
  }
}
