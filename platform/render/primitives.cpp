/*
 * Generates triangle meshes by sampling parametric surfaces. A shape creates a new Mesh on each
 * call and gives AddSurface a function from (u, v) in 0..1 to a point and normal; flat round ends
 * come from AddDisc. Both append to the parallel vertex, normal and uv arrays first and then index
 * them through AddTriangle, which reads those arrays to choose the winding. Finish marks the mesh
 * changed before it is returned.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace plat {
namespace {

struct SurfacePoint {
  glm::vec3 position;
  glm::vec3 normal;
};

void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Corners are put in the order whose face normal agrees with the vertex normals, so
  // every generator gets the winding right without thinking about it.
  const glm::vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
  // Only the sign of the dot product matters, so the sum need not be averaged. A triangle with no
  // area gives 0 and keeps its order.
  const glm::vec3 ref = m.normals[a] + m.normals[b] + m.normals[c];
  if (glm::dot(n, ref) < 0.f) std::swap(b, c);
  m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A (nu x nv)-cell grid over the parameter square, uv = (u, v).
template <typename F>
void AddSurface(Mesh& m, int nu, int nv, F&& f) {
  // Indices start after what the mesh already holds, so surfaces can be stacked: a 24-segment
  // cylinder wall fills 0..49 and its first disc starts at 50.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  // Both ends are included, giving (nu + 1) x (nv + 1) vertices. On a closed shape the u = 0 and u
  // = 1 columns share positions but not uvs, so a texture does not run backwards across the seam.
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(nu);
      const float v = static_cast<float>(j) / static_cast<float>(nv);
      const SurfacePoint p = f(u, v);
      m.vertices.push_back(p.position);
      m.normals.push_back(glm::normalize(p.normal));
      m.uv.emplace_back(u, v);
    }
  const auto row = static_cast<std::uint32_t>(nu + 1);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      // The corners go round the cell. With nu = 2 (row = 3) and base = 0, cell i = 0, j = 1 gives
      // 3, 4, 7, 6.
      const std::uint32_t a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t b = a + 1, c = a + row + 1, d = a + row;
      AddTriangle(m, a, b, c);
      AddTriangle(m, a, c, d);
    }
}

// A flat disc facing `normal`, made of a centre and a rim.
void AddDisc(Mesh& m, const glm::vec3& centre, const glm::vec3& normal, float radius, int segments) {
  const auto c = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back(centre);
  m.normals.push_back(normal);
  m.uv.emplace_back(0.5f, 0.5f);
  // The rim lies in the XZ plane whatever the normal is, so the normal must be along Y. The first
  // rim point is repeated at the end, so the last triangle needs no wrap-around index.
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    m.vertices.push_back(centre + glm::vec3(std::cos(a) * radius, 0.f, std::sin(a) * radius));
    m.normals.push_back(normal);
    m.uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
  }
  for (int i = 0; i < segments; ++i)
    AddTriangle(m, c, c + 1 + static_cast<std::uint32_t>(i), c + 2 + static_cast<std::uint32_t>(i));
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
  m->MarkChanged();
  return m;
}

glm::vec3 Ring(float angle) { return {std::cos(angle), 0.f, std::sin(angle)}; }

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const glm::vec3& size) { return RoundedBox(size, 0.f, 0); }

std::shared_ptr<Mesh> Primitives::RoundedBox(const glm::vec3& size, float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  // A radius above the smallest half side would turn the inner box inside out.
  radius = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
  segments = radius > 0.f ? std::max(1, segments) : 0;
  const glm::vec3 inner = h - glm::vec3(radius);
  // Coordinates along one face axis: the rounded band, the flat middle, the other band.
  auto coords = [&](float half, float innerHalf) {
    if (segments == 0) return std::vector<float>{-half, half};
    std::vector<float> c;
    const float band = half - innerHalf;
    // Half side 0.5, radius 0.1 and 3 segments give -0.5, -0.467, -0.433, -0.4, then 0.4, 0.433,
    // 0.467, 0.5: 7 cells, the wide one being the flat middle.
    for (int i = 0; i <= segments; ++i) c.push_back(-half + band * static_cast<float>(i) / static_cast<float>(segments));
    for (int i = segments; i >= 0; --i) {
      const float x = half - band * static_cast<float>(i) / static_cast<float>(segments);
      if (x > c.back()) c.push_back(x);  // no empty middle when the radius takes the whole side
    }
    return c;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      const std::vector<float> cu = coords(h[ua], inner[ua]), cv = coords(h[va], inner[va]);
      const int nu = static_cast<int>(cu.size()) - 1, nv = static_cast<int>(cv.size()) - 1;
      AddSurface(*m, nu, nv, [&](float u, float v) {
        glm::vec3 p(0.f);
        p[axis] = static_cast<float>(sign) * h[axis];
        // AddSurface passes u = i / nu, so rounding u * nu recovers the index i into the unevenly
        // spaced coordinates.
        p[ua] = cu[static_cast<std::size_t>(std::lround(u * static_cast<float>(nu)))];
        p[va] = cv[static_cast<std::size_t>(std::lround(v * static_cast<float>(nv)))];
        // q is the nearest point of the inner box, and the vertex is placed radius away from it
        // towards p. For a unit box with radius 0.1 the corner (0.5, 0.5, 0.5) has q = (0.4, 0.4,
        // 0.4) and moves to about 0.458 on each axis.
        const glm::vec3 q = glm::clamp(p, -inner, inner);
        glm::vec3 n = p - q;
        // With no radius p equals q and there is no direction to normalise, so the face's own axis
        // is the normal.
        if (radius <= 0.f) {
          n = glm::vec3(0.f);
          n[axis] = static_cast<float>(sign);
          return SurfacePoint{p, n};
        }
        n = glm::normalize(n);
        return SurfacePoint{q + n * radius, n};
      });
    }
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  AddSurface(*m, segments, rings, [&](float u, float v) {
    const float phi = v * glm::pi<float>() - glm::half_pi<float>();  // south to north
    const glm::vec3 n = Ring(u * glm::two_pi<float>()) * std::cos(phi) + glm::vec3(0.f, std::sin(phi), 0.f);
    return SurfacePoint{n * radius, n};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  const float hh = height * 0.5f;
  AddSurface(*m, segments, 1, [&](float u, float v) {
    const glm::vec3 n = Ring(u * glm::two_pi<float>());
    return SurfacePoint{n * radius + glm::vec3(0.f, -hh + v * height, 0.f), n};
  });
  AddDisc(*m, {0.f, hh, 0.f}, {0.f, 1.f, 0.f}, radius, segments);
  AddDisc(*m, {0.f, -hh, 0.f}, {0.f, -1.f, 0.f}, radius, segments);
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  // The height includes the caps: 2 high with radius 0.5 puts the cap centres at y = -0.5 and 0.5.
  // A height below the diameter gives 0, and the result is a sphere of the full radius.
  const float middle = std::max(0.f, height * 0.5f - radius);
  // Rings of the south cap, the straight middle (one band), then the north cap.
  const int nv = rings * 2 + 1;
  AddSurface(*m, segments, nv, [&](float u, float v) {
    const int j = static_cast<int>(std::lround(v * static_cast<float>(nv)));
    float phi;
    float offset;
    // With 8 rings, rows 0..8 climb from the south pole to the equator and rows 9..17 from the
    // equator to the north pole. Rows 8 and 9 are both equators, and the band between them is the
    // straight wall.
    if (j <= rings) {
      phi = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(j) / static_cast<float>(rings);
      offset = -middle;
    } else {
      phi = glm::half_pi<float>() * static_cast<float>(j - rings - 1) / static_cast<float>(rings);
      offset = middle;
    }
    const glm::vec3 n = Ring(u * glm::two_pi<float>()) * std::cos(phi) + glm::vec3(0.f, std::sin(phi), 0.f);
    return SurfacePoint{n * radius + glm::vec3(0.f, offset, 0.f), n};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  const float hh = height * 0.5f;
  // The wall runs along (-radius, height), so (1, radius / height) is perpendicular to it. The
  // floor on height avoids a division by zero.
  const float slope = radius / std::max(height, 1e-6f);
  AddSurface(*m, segments, 1, [&](float u, float v) {
    const glm::vec3 dir = Ring(u * glm::two_pi<float>());
    const glm::vec3 n = glm::normalize(dir + glm::vec3(0.f, slope, 0.f));
    return SurfacePoint{dir * radius * (1.f - v) + glm::vec3(0.f, -hh + v * height, 0.f), n};
  });
  AddDisc(*m, {0.f, -hh, 0.f}, {0.f, -1.f, 0.f}, radius, segments);
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Torus(float majorRadius, float minorRadius, int segments, int sides) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  AddSurface(*m, segments, sides, [&](float u, float v) {
    const glm::vec3 out = Ring(u * glm::two_pi<float>());
    const float a = v * glm::two_pi<float>();
    // v = 0 is the outer edge of the tube, 0.25 the top and 0.5 the inner edge: 0.65, 0.5 and 0.35
    // from the axis with the default sizes.
    const glm::vec3 n = out * std::cos(a) + glm::vec3(0.f, std::sin(a), 0.f);
    return SurfacePoint{out * majorRadius + n * minorRadius, n};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  AddSurface(*m, 1, 1, [&](float u, float v) {
    return SurfacePoint{{(u - 0.5f) * width, (v - 0.5f) * height, 0.f}, {0.f, 0.f, -1.f}};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions) {
  auto m = std::make_shared<Mesh>();
  subdivisions = std::max(1, subdivisions);
  AddSurface(*m, subdivisions, subdivisions, [&](float u, float v) {
    return SurfacePoint{{(u - 0.5f) * width, 0.f, (v - 0.5f) * depth}, {0.f, 1.f, 0.f}};
  });
  return Finish(m);
}

}  // namespace plat
