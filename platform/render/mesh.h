#pragma once
// Mesh: CPU-side geometry (positions, normals, texture coordinates, triangles).
// Code that builds meshes every frame (the terrain) edits the arrays and calls
// MarkChanged(); the renderer re-uploads only meshes whose version moved.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plat {

class Mesh {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> triangles;  // three indices per triangle
  bool dynamic = false;                  // hint: changes often

  void Clear() {
    // Keeps capacity so rebuilding a mesh of similar size allocates nothing.
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    MarkChanged();
  }
  void MarkChanged() { ++version_; }
  std::uint64_t version() const { return version_; }
  // Flat normals where none were given, averaged per shared vertex.
  void RecalculateNormals();
  // Axis-aligned bounds of the vertices (zero when empty).
  void Bounds(glm::vec3& min, glm::vec3& max) const;

 private:
  std::uint64_t version_ = 1;
};

}  // namespace plat
