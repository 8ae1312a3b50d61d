#include "gameplay/terrain/block_geometry.h"

#include <algorithm>

#include "gameplay/terrain/apart_clip_shortcut.h"
#include "gameplay/terrain/block_simplification.h"
#include "gameplay/terrain/triangulate.h"
#include "gameplay/terrain/vector_ex.h"
#include "gameplay/terrain/wall_chains.h"

namespace {
// One rebuild runs at a time on a thread, so the chain scratch is shared by
// every block of that thread's engine.
thread_local WallChains chains;

glm::vec3 Unit(glm::vec3 sum) {
  const float len = glm::length(sum);
  return len > 1e-12f ? sum / len : glm::vec3(0.f, 1.f, 0.f);
}

// The normals Mesh::RecalculateNormals gives, bit for bit (each vertex gets
// the same sum in the same order and the same normalisation), without its
// general bookkeeping: the top vertices gather the top triangles, and each
// wall quad's four vertices only the quad's own two triangles, two of them
// both, in the order the wall indices list them.
void BlockNormals(plat::Mesh& m, std::size_t topVertices, std::size_t topIndices) {
  const std::vector<glm::vec3>& v = m.vertices;
  std::vector<glm::vec3>& n = m.normals;
  n.assign(v.size(), glm::vec3(0.f));
  for (std::size_t i = 0; i + 2 < topIndices; i += 3) {
    const auto a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    const glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (std::size_t i = 0; i < topVertices; ++i) n[i] = Unit(n[i]);
  // Quad k: triangles (k, k+2, k+1) then (k+2, k+3, k+1).
  for (std::size_t k = topVertices; k + 3 < v.size(); k += 4) {
    const glm::vec3 first = glm::cross(v[k + 2] - v[k], v[k + 1] - v[k]);
    const glm::vec3 second = glm::cross(v[k + 3] - v[k + 2], v[k + 1] - v[k + 2]);
    const glm::vec3 shared = Unit(glm::vec3(0.f) + first + second);
    n[k] = Unit(glm::vec3(0.f) + first);
    n[k + 1] = shared;
    n[k + 2] = shared;
    n[k + 3] = Unit(glm::vec3(0.f) + second);
  }
  m.MarkChanged();
}
}  // namespace

BlockGeometry::BlockGeometry() : mesh(std::make_shared<plat::Mesh>()) { mesh->dynamic = true; }

void BlockGeometry::UpdateGeometryWithMoreVertices(std::span<const ClipperLib::Path> inPolygons, float width,
                                                   float height, float depth) {
  chains.Clear();

  // Simplify straight into the kept slots so their point buffers are reused.
  std::size_t kept = 0;
  for (const auto& polygon : inPolygons) {
    if (kept == storage_.size()) storage_.emplace_back();
    if (BlockSimplification::Execute(polygon, chains, storage_[kept])) ++kept;
  }
  count_ = kept;
  builtEpsilon_ = BlockSimplification::epsilon;
  builtLower_ = BlockSimplification::currentLowerPoint;
  builtUpper_ = BlockSimplification::currentUpperPoint;
  builtWidth_ = width;
  builtHeight_ = height;
  builtDepth_ = depth;
  built_ = true;
  settled_ = false;
  minimaBound_ = ApartClipShortcut::MinimaBound(Polygons());
  if (count_ > 0) lower_ = upper_ = storage_[0].empty() ? ClipperLib::IntPoint{} : storage_[0][0];
  for (const auto& polygon : Polygons())
    for (const auto& p : polygon) {
      lower_.X = std::min(lower_.X, p.X);
      lower_.Y = std::min(lower_.Y, p.Y);
      upper_.X = std::max(upper_.X, p.X);
      upper_.Y = std::max(upper_.Y, p.Y);
    }

  plat::Mesh& m = *mesh;
  m.Clear();
  // The exact sizes up front: a cell cut for the first time grows each buffer
  // once instead of doubling its way up from the whole square's.
  std::size_t vertexCount = 0, indexCount = 0;
  for (const auto& polygon : Polygons()) {
    vertexCount += polygon.size();
    if (polygon.size() >= 3) indexCount += 3 * (polygon.size() - 2);
  }
  for (std::size_t c = 0; c < chains.Count(); ++c) {
    const std::size_t segments = chains.Chain(c).size() - 1;
    vertexCount += 4 * segments;
    indexCount += 6 * segments;
  }
  m.vertices.reserve(vertexCount);
  m.uv.reserve(vertexCount);
  m.normals.reserve(vertexCount);
  m.triangles.reserve(indexCount);

  // Top face: Clipper's outer outlines run counter-clockwise; written in
  // reverse they face up once the terrain is laid flat.
  for (const auto& polygon : Polygons()) {
    const int start = static_cast<int>(m.vertices.size());
    for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) {
      const glm::vec3 v = VectorEx::ToVector3f(*it);
      m.vertices.push_back(v);
      m.uv.emplace_back(v.x / width, v.y / height);
    }
    Triangulate::Execute(m.vertices, start, static_cast<int>(m.vertices.size()), m.triangles);
  }

  const std::size_t topVertices = m.vertices.size(), topIndices = m.triangles.size();

  // Walls hang from every cut segment down the slab's thickness.
  const glm::vec3 down(0.f, 0.f, depth);
  for (std::size_t c = 0; c < chains.Count(); ++c) {
    const auto chain = chains.Chain(c);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      const auto k = static_cast<std::uint32_t>(m.vertices.size());
      const glm::vec3 a = VectorEx::ToVector3f(chain[i]);
      const glm::vec3 b = VectorEx::ToVector3f(chain[i + 1]);
      m.vertices.push_back(a);
      m.vertices.push_back(a + down);
      m.vertices.push_back(b);
      m.vertices.push_back(b + down);
      for (int j = 0; j < 4; ++j) m.uv.emplace_back(0.f, 0.f);
      const std::uint32_t wall[6] = {k, k + 2, k + 1, k + 2, k + 3, k + 1};
      m.triangles.insert(m.triangles.end(), wall, wall + 6);
    }
  }

  BlockNormals(m, topVertices, topIndices);
}

bool BlockGeometry::BuiltWith(float width, float height, float depth) const {
  return built_ && builtEpsilon_ == BlockSimplification::epsilon &&
         builtLower_ == BlockSimplification::currentLowerPoint &&
         builtUpper_ == BlockSimplification::currentUpperPoint && builtWidth_ == width && builtHeight_ == height &&
         builtDepth_ == depth;
}

bool BlockGeometry::RebuildWouldKeep(std::span<const ClipperLib::Path> inPolygons, float width, float height,
                                     float depth) const {
  if (!BuiltWith(width, height, depth)) return false;
  if (inPolygons.size() != count_) return false;
  for (std::size_t i = 0; i < count_; ++i)
    if (inPolygons[i] != storage_[i]) return false;
  return true;
}
