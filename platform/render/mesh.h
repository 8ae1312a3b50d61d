#pragma once
// Mesh: CPU-side geometry (positions, normals, texture coordinates, triangles).
// Code that builds meshes every frame (the terrain) edits the arrays and calls
// MarkChanged(); the renderer re-uploads only meshes whose version moved.
//
// Winding: a triangle's front is the side from which its corners run clockwise
// (left-handed space, +Y up, +Z forward), so cross(b - a, c - a) points out of
// the front. Back faces are culled unless the material is double-sided.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plat {

class Mesh;

// Told every time a mesh it watches changes (MarkChanged, Clear, assignment).
// It stops watching before it goes; a mesh is kept alive by the renderers
// that draw it, so it never goes first.
class MeshWatcher {
 public:
  virtual void OnMeshChanged() = 0;

 protected:
  ~MeshWatcher() = default;

 private:
  friend class Mesh;
  const Mesh* watchedMesh_ = nullptr;
  std::size_t watchIndex_ = 0;
};

class Mesh {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> colors;         // optional, multiplied with the material colour
  std::vector<std::uint32_t> triangles;  // three indices per triangle
  bool dynamic = false;                  // hint: changes often

  Mesh() = default;
  // Copies take the geometry, never the watchers of the original.
  Mesh(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  // Assigning new contents is a change: the version moves past both meshes'
  // versions, so a renderer that saw either one uploads again.
  Mesh& operator=(const Mesh& other);
  Mesh& operator=(Mesh&& other) noexcept;

  void Clear() {
    // Keeps capacity so rebuilding a mesh of similar size allocates nothing.
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    MarkChanged();
  }
  void MarkChanged() {
    ++version_;
    for (MeshWatcher* w : watchers_) w->OnMeshChanged();
  }
  std::uint64_t version() const { return version_; }
  // Watching is for the thread that owns the scenes drawing this mesh.
  void AddWatcher(MeshWatcher& watcher) const;
  void RemoveWatcher(MeshWatcher& watcher) const;
  // Flat normals where none were given, averaged per shared vertex.
  void RecalculateNormals();
  // Axis-aligned bounds of the vertices (zero when empty).
  void Bounds(glm::vec3& min, glm::vec3& max) const;

 private:
  std::uint64_t version_ = 1;
  mutable std::vector<MeshWatcher*> watchers_;
};

}  // namespace plat
