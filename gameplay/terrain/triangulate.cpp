#include "gameplay/terrain/triangulate.h"

namespace {
// Scratch for one Execute; kept so a warm rebuild allocates nothing.
thread_local std::vector<glm::vec2> corners;
// The corners not yet cut, as a ring: nextLive[i] is the first one after i.
thread_local std::vector<int> nextLive;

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

  // Corners by their index from `begin`.
  corners.resize(static_cast<std::size_t>(n));
  nextLive.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    corners[static_cast<std::size_t>(i)] = glm::vec2(vertices[static_cast<std::size_t>(begin + i)]);
    nextLive[static_cast<std::size_t>(i)] = i + 1 == n ? 0 : i + 1;
  }
  auto at = [&](int i) { return corners[static_cast<std::size_t>(i)]; };
  auto next = [&](int i) { return nextLive[static_cast<std::size_t>(i)]; };
  int remaining = n;
  // a, b and c are always three consecutive corners of the ring: they start
  // so, cutting b leaves a and c next to each other, and each step moves on
  // along the ring. So the corners other than a, b and c that are not cut are
  // exactly those from after c round to before a.
  int a = 0, b = 1, c = 2;

  for (int step = 0; step < 3 * n + 1; ++step) {
    const glm::vec2 A = at(a), B = at(b), C = at(c);
    bool ear = Cross(A, B, C) <= 0.f;
    for (int i = next(c); ear && i != a; i = next(i))
      if (TriangleContainsPoint(A, B, C, at(i))) ear = false;

    if (ear) {
      triangles.push_back(static_cast<std::uint32_t>(begin + a));
      triangles.push_back(static_cast<std::uint32_t>(begin + b));
      triangles.push_back(static_cast<std::uint32_t>(begin + c));
      if (remaining == 3) return;
      nextLive[static_cast<std::size_t>(a)] = c;  // b is cut
      --remaining;
    } else {
      a = b;
    }

    b = c;
    c = next(b);
  }
}
