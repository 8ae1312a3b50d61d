#pragma once
// Procedural primitive meshes, centred on the origin, with outward normals,
// texture coordinates and front faces on the outside. Sizes follow the usual
// engine defaults (a unit cube, a sphere of diameter 1, capsule and cylinder
// 2 high, a 10 x 10 plane).
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/mesh.h"

namespace plat {

struct Primitives {
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.f));
  // A box whose edges and corners are rounded with `radius` in `segments` steps.
  static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size = glm::vec3(1.f), float radius = 0.1f, int segments = 3);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Upright along Y.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int rings = 8);
  // Base at y = -height/2, apex at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 24);
  // The ring lies in the XZ plane, around Y.
  static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32, int sides = 12);
  // In the XY plane, seen from -Z (faces a camera looking along +Z).
  static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);
  // In the XZ plane, facing +Y.
  static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int subdivisions = 10);
};

}  // namespace plat
