// Every primitive mesh is well formed: matching arrays, valid indices, unit
// normals pointing out of the shape, and fronts that wind the way the
// renderer culls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/render/primitives.h"

namespace {

using plat::Mesh;
using plat::Primitives;

// Builds each primitive from a table and checks its arrays, bounds, normals, texture coordinates
// and winding with one shared loop. A table row pairs a maker with the size its bounds must have
// and a function that gives, for a surface point, a reference point behind that surface. The loop
// subtracts the reference from the vertex to get an outward direction and compares the normal with
// it. Triangles are then compared with their own vertex normals, so winding rests on the normals
// being right.
struct Case {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  glm::vec3 size;  // expected bounds
  // Where "outward" is measured from, for a point on the surface.
  std::function<glm::vec3(const glm::vec3&)> inside;
};

const glm::vec3 kOrigin(0.f);
glm::vec3 Centre(const glm::vec3&) { return kOrigin; }

// The reference point must suit the shape. The cylinder's ends lie at 1 and -1, but its axis point
// stops at 0.9, so the centre of the top cap still gets an outward direction of (0, 0.1, 0). The
// capsule's stops at 1 - 0.5 = 0.5, the centres of its round ends.
std::vector<Case> Cases() {
  return {
      {"box", [] { return Primitives::Box({1.f, 2.f, 3.f}); }, {1.f, 2.f, 3.f}, Centre},
      {"rounded box", [] { return Primitives::RoundedBox({2.f, 1.f, 1.f}, 0.2f, 3); }, {2.f, 1.f, 1.f}, Centre},
      {"sphere", [] { return Primitives::Sphere(0.5f); }, {1.f, 1.f, 1.f}, Centre},
      {"cylinder", [] { return Primitives::Cylinder(0.5f, 2.f); }, {1.f, 2.f, 1.f},
       [](const glm::vec3& p) { return glm::vec3(0.f, std::clamp(p.y, -0.9f, 0.9f), 0.f); }},
      {"capsule", [] { return Primitives::Capsule(0.5f, 2.f); }, {1.f, 2.f, 1.f},
       [](const glm::vec3& p) { return glm::vec3(0.f, std::clamp(p.y, -0.5f, 0.5f), 0.f); }},
      {"cone", [] { return Primitives::Cone(0.5f, 1.f); }, {1.f, 1.f, 1.f}, [](const glm::vec3&) { return glm::vec3(0.f, -0.25f, 0.f); }},
      {"torus", [] { return Primitives::Torus(0.5f, 0.15f); }, {1.3f, 0.3f, 1.3f},
       [](const glm::vec3& p) {
         const glm::vec2 r(p.x, p.z);
         // Nearest point on the ring's centre line; the fallback avoids normalising a zero vector.
         const glm::vec2 c = glm::length(r) > 0.f ? glm::normalize(r) * 0.5f : glm::vec2(0.5f, 0.f);
         return glm::vec3(c.x, 0.f, c.y);
       }},
      {"quad", [] { return Primitives::Quad(2.f, 1.f); }, {2.f, 1.f, 0.f}, [](const glm::vec3& p) { return p + glm::vec3(0.f, 0.f, 1.f); }},
      {"plane", [] { return Primitives::Plane(4.f, 6.f, 3); }, {4.f, 0.f, 6.f}, [](const glm::vec3& p) { return p - glm::vec3(0.f, 1.f, 0.f); }},
  };
}

TEST(PrimitivesTest, MeshesAreWellFormedAndFaceOutwards) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto m = c.make();
    ASSERT_FALSE(m->vertices.empty());
    // These sizes must match before the loops below index the arrays by vertex number.
    ASSERT_EQ(m->normals.size(), m->vertices.size());
    ASSERT_EQ(m->uv.size(), m->vertices.size());
    ASSERT_EQ(m->triangles.size() % 3, 0u);
    glm::vec3 lo, hi;
    m->Bounds(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, c.size.x, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, c.size.y, 1e-3f);
    EXPECT_NEAR(hi.z - lo.z, c.size.z, 1e-3f);
    for (std::size_t i = 0; i < m->vertices.size(); ++i) {
      EXPECT_NEAR(glm::length(m->normals[i]), 1.f, 1e-4f);
      const glm::vec3 out = m->vertices[i] - c.inside(m->vertices[i]);
      // A vertex on its reference point has no outward direction to test.
      if (glm::length(out) > 1e-4f) {
        EXPECT_GT(glm::dot(m->normals[i], out), -1e-4f) << "vertex " << i;
      }
      EXPECT_GE(m->uv[i].x, 0.f);
      EXPECT_LE(m->uv[i].y, 1.f);
    }
    int faces = 0;
    for (std::size_t t = 0; t < m->triangles.size(); t += 3) {
      const auto a = m->triangles[t], b = m->triangles[t + 1], d = m->triangles[t + 2];
      ASSERT_LT(std::max({a, b, d}), m->vertices.size());
      // The cross product shows which side the corner order makes the front; it must agree with
      // the sum of the three normals.
      const glm::vec3 n = glm::cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
      if (glm::length(n) < 1e-7f) continue;  // the collapsed corners at a pole
      ++faces;
      EXPECT_GT(glm::dot(n, m->normals[a] + m->normals[b] + m->normals[d]), 0.f) << "triangle " << t / 3;
    }
    // Fails if the skip above passed over every triangle.
    EXPECT_GT(faces, 0);
  }
}

TEST(PrimitivesTest, QuadFacesACameraLookingAlongZ) {
  const auto q = Primitives::Quad();
  for (const auto& n : q->normals) EXPECT_EQ(n, glm::vec3(0.f, 0.f, -1.f));
  const auto p = Primitives::Plane();
  for (const auto& n : p->normals) EXPECT_EQ(n, glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace
