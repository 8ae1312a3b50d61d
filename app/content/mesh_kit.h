#pragma once
// MeshKit: builds one model out of several primitive parts, each placed by
// its own transform and tinted by a vertex colour, so a whole figure (a unit
// with its ornaments, a tree, a gemstone with its facets) is one mesh drawn
// with one white material, and every figure of the scene batches together.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/render/mesh.h"

// Where a part sits inside its figure.
struct PartPlace {
  glm::vec3 position{0.f};
  glm::vec3 scale{1.f};
  glm::vec3 eulerDegrees{0.f};
  glm::mat4 Matrix() const;
};

class MeshKit {
 public:
  MeshKit() : mesh_(std::make_shared<plat::Mesh>()) {}

  // Appends `part` placed by `at`, every vertex tinted `color`. A mirroring
  // placement (negative determinant) keeps the part's faces turned outwards.
  MeshKit& Add(const plat::Mesh& part, const PartPlace& at, glm::vec4 color);
  MeshKit& Add(const std::shared_ptr<plat::Mesh>& part, const PartPlace& at, glm::vec4 color) { return Add(*part, at, color); }

  std::shared_ptr<plat::Mesh> Finish() { return mesh_; }
  const plat::Mesh& mesh() const { return *mesh_; }

 private:
  std::shared_ptr<plat::Mesh> mesh_;
};

// Shared primitive parts, made once per process.
struct PartMeshes {
  static const std::shared_ptr<plat::Mesh>& Box();
  static const std::shared_ptr<plat::Mesh>& RoundedBox();
  static const std::shared_ptr<plat::Mesh>& Sphere();
  static const std::shared_ptr<plat::Mesh>& LowSphere();  // few facets: reads as cut stone
  static const std::shared_ptr<plat::Mesh>& SmallSphere();  // for eyes, ears and knobs: few vertices, still round
  static const std::shared_ptr<plat::Mesh>& Cylinder();   // radius 0.5, height 1
  static const std::shared_ptr<plat::Mesh>& Cone();       // radius 0.5, height 1
  static const std::shared_ptr<plat::Mesh>& Capsule();    // radius 0.5, height 2
  static const std::shared_ptr<plat::Mesh>& Torus();      // major 0.5, minor 0.15
  static const std::shared_ptr<plat::Mesh>& Ring();       // major 0.5, minor 0.05: a thin band
};

