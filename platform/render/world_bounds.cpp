#include "platform/render/world_bounds.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"

namespace plat {
namespace {

inline glm::vec3 Place(const glm::mat4& model, const glm::vec3& v) { return glm::vec3(model * glm::vec4(v, 1.f)); }

// One component of Place: glm's product of the matrix and (v, 1), the same
// products and sums in the same order, for component `a` alone.
inline float PlaceAxis(const glm::mat4& model, const glm::vec3& v, int a) {
  return (model[0][a] * v.x + model[1][a] * v.y) + (model[2][a] * v.z + model[3][a] * 1.f);
}

// The same choices as glm::min(lo, w) and glm::max(hi, w) on axis a, noting the vertex that won.
inline void TakeAxis(float w, std::uint32_t i, int a, glm::vec3& lo, glm::vec3& hi, std::uint32_t* arg) {
  if (w < lo[a]) lo[a] = w, arg[a] = i;
  if (hi[a] < w) hi[a] = w, arg[3 + a] = i;
}

}  // namespace

void PlacedBoundsOfEveryVertex(const Mesh& mesh, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(1e30f);
  hi = glm::vec3(-1e30f);
  for (const glm::vec3& v : mesh.vertices) {
    const glm::vec3 w = Place(model, v);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
}

// The box of vertices [first, end), grown by far more than the rounding of its
// centre and half size, so that it surely holds them.
PlacedBounds::Box PlacedBounds::BoxOf(const glm::vec3* v, std::size_t first, std::size_t end) {
  glm::vec3 lo = v[first], hi = v[first];
  for (std::size_t i = first + 1; i < end; ++i) {
    lo = glm::min(lo, v[i]);
    hi = glm::max(hi, v[i]);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + (glm::abs(lo) + glm::abs(hi)) * 1e-6f};
}

void PlacedBounds::Compute(const Mesh& mesh, const glm::mat4& model, bool meshChanged, glm::vec3& lo, glm::vec3& hi) {
  const std::size_t n = mesh.vertices.size();
  if (n < kFewVertices || n > 0xffffffffu) {
    runsValid_ = false;
    PlacedBoundsOfEveryVertex(mesh, model, lo, hi);
    return;
  }
  const glm::vec3* v = mesh.vertices.data();
  if (meshChanged || !runsValid_ || runs_.size() != (n + kRun - 1) / kRun) {
    runs_.resize((n + kRun - 1) / kRun);
    for (std::size_t r = 0; r < runs_.size(); ++r) runs_[r] = BoxOf(v, r * kRun, std::min(n, (r + 1) * kRun));
    blocks_.resize((runs_.size() + kBlock - 1) / kBlock);
    for (std::size_t b = 0; b < blocks_.size(); ++b) blocks_[b] = BoxOf(v, b * kBlock * kRun, std::min(n, (b + 1) * kBlock * kRun));
    runsValid_ = true;
  }
  // Bars the result cannot fall short of: the values of real vertices.
  glm::vec3 barLo(1e30f), barHi(-1e30f);
  for (std::uint32_t e : extremes_) {
    const glm::vec3 w = Place(model, v[std::min<std::size_t>(e, n - 1)]);
    barLo = glm::min(barLo, w);
    barHi = glm::max(barHi, w);
  }
  const glm::mat3 spread(glm::abs(glm::vec3(model[0])), glm::abs(glm::vec3(model[1])), glm::abs(glm::vec3(model[2])));
  const glm::vec3 shift = glm::abs(glm::vec3(model[3]));
  // Which of the six sides (min x, y, z, then max x, y, z) a vertex of the box
  // may reach: those where the placed centre plus or minus the placed half
  // size, with a margin of 1e-5 of the size of the numbers involved (float
  // rounding is below 1e-6), does not land strictly inside the bar. NaN or
  // infinity anywhere reaches every side.
  const auto reaches = [&](const Box& box) {
    const glm::vec3 centre = Place(model, box.centre);
    const glm::vec3 reach = spread * box.half;
    const glm::vec3 margin = (spread * (glm::abs(box.centre) + box.half) + shift) * 1e-5f + 1e-30f;
    const glm::vec3 most = centre + reach + margin, least = centre - reach - margin;
    unsigned sides = 0;
    for (int a = 0; a < 3; ++a) {
      if (!(least[a] > barLo[a])) sides |= 1u << a;
      if (!(most[a] < barHi[a])) sides |= 8u << a;
    }
    return sides;
  };
  lo = glm::vec3(1e30f);
  hi = glm::vec3(-1e30f);
  std::uint32_t arg[6] = {};
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    if (reaches(blocks_[b]) == 0) continue;
    for (std::size_t r = b * kBlock; r < std::min(runs_.size(), (b + 1) * kBlock); ++r) {
      const unsigned sides = reaches(runs_[r]);
      // An axis on which the run reaches neither side cannot give that axis's
      // result: its vertices are not placed on it. Each axis of a placed vertex
      // is the plain walk's arithmetic for that component and its comparisons,
      // in vertex order, so the result is the same to the bit.
      const unsigned axes = (sides | sides >> 3) & 7u;
      if (axes == 0) continue;
      const auto first = static_cast<std::uint32_t>(r * kRun);
      const auto end = static_cast<std::uint32_t>(std::min(n, (r + 1) * kRun));
      for (int a = 0; a < 3; ++a) {
        if (!(axes & (1u << a))) continue;
        for (std::uint32_t i = first; i < end; ++i) TakeAxis(PlaceAxis(model, v[i], a), i, a, lo, hi, arg);
      }
    }
  }
  std::copy(arg, arg + 6, extremes_);
}

}  // namespace plat
