/*
 * Copies and assigns mesh geometry, keeps the list of watchers, and derives normals and bounds
 * from the vertices. Assignment and recalculated normals end in MarkChanged, which moves the
 * version and tells the watchers. Each watcher stores its mesh and its index in that mesh's list,
 * and both must stay in step with the list.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <utility>

namespace plat {

Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      normals(other.normals),
      uv(other.uv),
      colors(other.colors),
      triangles(other.triangles),
      dynamic(other.dynamic),
      version_(other.version_) {}

Mesh::Mesh(Mesh&& other) noexcept
    : vertices(std::move(other.vertices)),
      normals(std::move(other.normals)),
      uv(std::move(other.uv)),
      colors(std::move(other.colors)),
      triangles(std::move(other.triangles)),
      dynamic(other.dynamic),
      version_(other.version_) {}

// A watcher follows one mesh at a time, so it leaves its old mesh first. MarkChanged iterates over
// this list while calling watchers, so OnMeshChanged must not add or remove any on the same mesh.
void Mesh::AddWatcher(MeshWatcher& watcher) const {
  if (watcher.watchedMesh_ == this) return;
  if (watcher.watchedMesh_) watcher.watchedMesh_->RemoveWatcher(watcher);
  watcher.watchedMesh_ = this;
  watcher.watchIndex_ = watchers_.size();
  watchers_.push_back(&watcher);
}

void Mesh::RemoveWatcher(MeshWatcher& watcher) const {
  if (watcher.watchedMesh_ != this) return;
  // Swap-and-pop: a mesh shared by many renderers (a pooled ball's) loses one in constant time.
  const std::size_t i = watcher.watchIndex_;
  watchers_[i] = watchers_.back();
  // The moved watcher must learn its new slot: removing A from A, B, C puts C at index 0.
  watchers_[i]->watchIndex_ = i;
  watchers_.pop_back();
  watcher.watchedMesh_ = nullptr;
}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  vertices = other.vertices;
  normals = other.normals;
  uv = other.uv;
  colors = other.colors;
  triangles = other.triangles;
  dynamic = other.dynamic;
  // Versions 3 and 7 give 7 here, and MarkChanged makes it 8, a number neither mesh had. This
  // mesh's own watchers stay and are told.
  version_ = std::max(version_, other.version_);
  MarkChanged();
  return *this;
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this == &other) return *this;
  vertices = std::move(other.vertices);
  normals = std::move(other.normals);
  uv = std::move(other.uv);
  colors = std::move(other.colors);
  triangles = std::move(other.triangles);
  dynamic = other.dynamic;
  version_ = std::max(version_, other.version_);
  MarkChanged();
  return *this;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), glm::vec3(0.f));
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The cross product's length is twice the triangle's area, so larger triangles weigh more in a
    // shared vertex's normal.
    const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float len = glm::length(n);
    // Vertices used by no valid triangle, or only by degenerate ones, have no usable sum; they
    // point up instead of dividing by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0.f, 1.f, 0.f);
  }
  MarkChanged();
}

void Mesh::Bounds(glm::vec3& min, glm::vec3& max) const {
  if (vertices.empty()) {
    min = max = glm::vec3(0.f);
    return;
  }
  min = max = vertices[0];
  for (const auto& v : vertices) {
    min = glm::min(min, v);
    max = glm::max(max, v);
  }
}

}  // namespace plat
