/*
 * Merges placed and tinted primitive parts into a single mesh. Add turns the PartPlace into a
 * matrix, appends the part's transformed vertices, then its triangles with shifted indices.
 * PartMeshes supplies the source parts, each built on first use and shared afterwards, so they
 * must be treated as read-only. Finish returns the kit's own mesh rather than a copy, so a later
 * Add would still change it.
 */
#include "app/content/mesh_kit.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/primitives.h"

glm::mat4 PartPlace::Matrix() const {
  const glm::quat q(glm::radians(eulerDegrees));
  // Read from right to left: scale along the part's own axes, then turn, then move. Turning before
  // scaling would skew a tilted part.
  return glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.f), scale);
}

MeshKit& MeshKit::Add(const plat::Mesh& part, const PartPlace& at, glm::vec4 color) {
  plat::Mesh& m = *mesh_;
  const glm::mat4 matrix = at.Matrix();
  // Normals need the inverse transpose to stay perpendicular under uneven scale; a part stretched
  // to twice its width has the x of its normals halved before they are normalised. Every scale
  // axis must be non-zero for the inverse to exist.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.f;
  // Taken before any vertex is appended: with 100 vertices already in the kit, the part's index 3
  // becomes 103.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (std::size_t i = 0; i < part.vertices.size(); ++i) {
    m.vertices.push_back(glm::vec3(matrix * glm::vec4(part.vertices[i], 1.f)));
    // Missing normals and texture coordinates get defaults, so all four vertex arrays stay the
    // same length.
    const glm::vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : glm::vec3(0.f, 1.f, 0.f);
    const float len = glm::length(n);
    m.normals.push_back(len > 1e-12f ? n / len : glm::vec3(0.f, 1.f, 0.f));
    m.uv.push_back(i < part.uv.size() ? part.uv[i] : glm::vec2(0.f));
    m.colors.push_back(color);
  }
  // An incomplete last triple is skipped, and adding to i instead of subtracting from the size
  // keeps an empty list from wrapping round.
  for (std::size_t i = 0; i + 2 < part.triangles.size(); i += 3) {
    const std::uint32_t a = base + part.triangles[i];
    const std::uint32_t b = base + part.triangles[i + 1];
    const std::uint32_t c = base + part.triangles[i + 2];
    // Mirroring reverses the winding order, so two corners are swapped to turn the face outwards
    // again.
    if (mirrored)
      m.triangles.insert(m.triangles.end(), {a, c, b});
    else
      m.triangles.insert(m.triangles.end(), {a, b, c});
  }
  m.MarkChanged();
  return *this;
}

const std::shared_ptr<plat::Mesh>& PartMeshes::Box() {
  static const auto mesh = plat::Primitives::Box();
  return mesh;
}
const std::shared_ptr<plat::Mesh>& PartMeshes::RoundedBox() {
  static const auto mesh = plat::Primitives::RoundedBox(glm::vec3(1.f), 0.18f, 1);
  return mesh;
}
const std::shared_ptr<plat::Mesh>& PartMeshes::Sphere() {
  static const auto mesh = plat::Primitives::Sphere(0.5f, 12, 8);
  return mesh;
}
const std::shared_ptr<plat::Mesh>& PartMeshes::LowSphere() {
  static const auto mesh = plat::Primitives::Sphere(0.5f, 6, 4);
  return mesh;
}
const std::shared_ptr<plat::Mesh>& PartMeshes::SmallSphere() {
  static const auto mesh = plat::Primitives::Sphere(0.5f, 8, 5);
  return mesh;
}
const std::shared_ptr<plat::Mesh>& PartMeshes::Cylinder() {
  static const auto mesh = plat::Primitives::Cylinder(0.5f, 1.f, 12);
  return mesh;
}
const std::shared_ptr<plat::Mesh>& PartMeshes::Cone() {
  static const auto mesh = plat::Primitives::Cone(0.5f, 1.f, 12);
  return mesh;
}
const std::shared_ptr<plat::Mesh>& PartMeshes::Capsule() {
  static const auto mesh = plat::Primitives::Capsule(0.5f, 2.f, 12, 4);
  return mesh;
}
const std::shared_ptr<plat::Mesh>& PartMeshes::Torus() {
  // The tube reaches beyond the major radius, so at scale 1 the torus is 1.3 across, not 1.
  static const auto mesh = plat::Primitives::Torus(0.5f, 0.15f, 16, 6);
  return mesh;
}

const std::shared_ptr<plat::Mesh>& PartMeshes::Ring() {
  static const auto mesh = plat::Primitives::Torus(0.5f, 0.05f, 16, 4);
  return mesh;
}
