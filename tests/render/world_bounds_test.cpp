// The world box found by skipping runs of vertices must be the plain walk's,
// bit for bit, for every mesh and placement, however the placement jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/render/world_bounds.h"

namespace {

// Every vertex placed, with the arithmetic and comparisons the renderer always used.
void EveryVertex(const plat::Mesh& mesh, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi) {
  // The start values lie outside ordinary coordinates, so the first vertex replaces them; a mesh
  // with no usable vertex keeps them. The running value goes first in min and max: a comparison
  // with not-a-number is false, so such a coordinate leaves the box as it was.
  lo = glm::vec3(1e30f);
  hi = glm::vec3(-1e30f);
  for (const glm::vec3& v : mesh.vertices) {
    const glm::vec3 w = glm::vec3(model * glm::vec4(v, 1.f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
}

// Stricter than ==: 0 and -0 count as different, while not-a-number equals itself when its bits
// match.
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// A fixed seed and wrapping 32-bit arithmetic repeat the same sequence on every run. The top 24
// bits fit a float exactly: 0 gives -1, 8388608 gives 0, and the largest, 16777215, stays just
// below 1.
struct Lcg {
  std::uint32_t s = 7;
  float Next() {  // -1..1
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 8388608.f - 1.f;
  }
};

std::shared_ptr<plat::Mesh> Cloud(int n, Lcg& rng) {
  auto m = std::make_shared<plat::Mesh>();
  for (int i = 0; i < n; ++i) m->vertices.emplace_back(rng.Next() * 3.f, rng.Next() * 0.5f, rng.Next() * 40.f);
  return m;
}

// A figure in several parts, as the units' poses are.
std::shared_ptr<plat::Mesh> Figure() {
  auto m = std::make_shared<plat::Mesh>();
  const std::shared_ptr<plat::Mesh> parts[] = {plat::Primitives::RoundedBox({0.8f, 0.5f, 1.1f}, 0.15f, 3), plat::Primitives::Sphere(0.3f),
                                               plat::Primitives::Cylinder(0.1f, 0.6f), plat::Primitives::Torus()};
  const glm::vec3 at[] = {{0, 0.3f, 0}, {0, 0.8f, 0.5f}, {0.3f, 0.f, -0.4f}, {0, 1.1f, 0}};
  // Only positions are copied, without normals or triangles, as the bounds are compared on
  // vertices alone.
  for (int p = 0; p < 4; ++p)
    for (const glm::vec3& v : parts[p]->vertices) m->vertices.push_back(v + at[p]);
  return m;
}

TEST(PlacedBounds, EqualsThePlainWalkToTheBit) {
  Lcg rng;
  std::vector<std::pair<std::string, std::shared_ptr<plat::Mesh>>> meshes = {
      {"figure", Figure()},
      {"sphere", plat::Primitives::Sphere(0.5f, 48, 32)},
      {"flat plane (many ties)", plat::Primitives::Plane(4.f, 4.f, 30)},
      {"cloud", Cloud(1500, rng)},
      {"few vertices", plat::Primitives::Box()},
  };
  auto withOdd = Cloud(600, rng);  // not-a-number and infinite corners among the others
  // One bad coordinate spoils the whole placed vertex, since not-a-number times a zero matrix
  // entry is still not-a-number. Infinity times zero gives not-a-number too, so under the identity
  // vertex 300 counts only in y. Vertex 0 makes the very first one visited unusable.
  withOdd->vertices[17] = glm::vec3(std::numeric_limits<float>::quiet_NaN(), 0.f, 1.f);
  withOdd->vertices[300] = glm::vec3(0.f, std::numeric_limits<float>::infinity(), 0.f);
  withOdd->vertices[0] = glm::vec3(std::numeric_limits<float>::quiet_NaN());
  meshes.emplace_back("odd values", withOdd);

  for (auto& [name, mesh] : meshes) {
    SCOPED_TRACE(name);
    // One bounds object serves all 400 steps of a mesh, so whatever it keeps from one placement is
    // tested against the next.
    plat::PlacedBounds bounds;
    bool changed = true;
    for (int step = 0; step < 400; ++step) {
      SCOPED_TRACE(step);
      glm::mat4 model;
      // Steps 49, 99 and so on up to 399 jump. The 1.5 added to one quaternion part keeps it at
      // 0.5 or more, so normalize never divides by zero.
      if (step % 50 == 49) {
        // A jump: the last frame's extremes say nothing about this one.
        model = glm::translate(glm::mat4(1.f), glm::vec3(rng.Next(), rng.Next(), rng.Next()) * 100.f) *
                glm::toMat4(glm::normalize(glm::quat(rng.Next(), rng.Next(), rng.Next(), rng.Next() + 1.5f))) *
                glm::scale(glm::mat4(1.f), glm::vec3(0.1f + std::abs(rng.Next()) * 3.f, 0.5f, 2.f));
      } else if (step % 97 == 0) {
        model = glm::mat4(1.f);
      } else {
        const float t = static_cast<float>(step) * 0.05f;
        // Between jumps the placement drifts: t grows by 0.05 a step, which turns the mesh 0.05
        // radians.
        model = glm::translate(glm::mat4(1.f), glm::vec3(std::sin(t) * 5.f, 0.2f * t, -3.f + t)) *
                glm::toMat4(glm::angleAxis(t, glm::normalize(glm::vec3(0.3f, 1.f, 0.1f)))) * glm::scale(glm::mat4(1.f), glm::vec3(1.f + 0.1f * std::sin(t)));
      }
      // Step 200 is neither a jump nor an identity step, so here the new shape meets an ordinary
      // small move. The changed flag has to be set with it, as it is how Compute is told that the
      // vertices differ.
      if (step == 200 && mesh->vertices.size() > 10) {  // the mesh is reshaped under the same bounds object
        for (glm::vec3& v : mesh->vertices) v = glm::vec3(v.z, v.x * 2.f, -v.y);
        mesh->MarkChanged();
        changed = true;
      }
      glm::vec3 lo, hi, plainLo, plainHi;
      bounds.Compute(*mesh, model, changed, lo, hi);
      changed = false;
      EveryVertex(*mesh, model, plainLo, plainHi);
      // The first mismatch ends the test, and the two traces name its mesh and step.
      ASSERT_TRUE(SameBits(lo, plainLo) && SameBits(hi, plainHi))
          << lo.x << " " << lo.y << " " << lo.z << " / " << plainLo.x << " " << plainLo.y << " " << plainLo.z << "; " << hi.x << " "
          << hi.y << " " << hi.z << " / " << plainHi.x << " " << plainHi.y << " " << plainHi.z;
    }
  }
}

}  // namespace
