#pragma once
// Props of the demo courses, built from primitive meshes: solid blocks whose
// texture tiles with their size, enemies (the name carries "Enemy", which is
// what the humanoid fears) and goal arches over a tagged trigger.
#include <glm/glm.hpp>
#include <string>

#include "platform/render/material.h"

namespace plat {
class Node;
class Scene;
}  // namespace plat

namespace Quenvo {

struct CourseProps {
  // A static box; its look is a child scaled to `size` that tiles the material's texture.
  static plat::Node& Block(plat::Scene& scene, plat::Node* parent, const std::string& name, glm::vec3 center, glm::vec3 size,
                           const plat::MaterialPtr& look);
  // A spiky blob about one unit wide, standing on the ground at `feet`.
  static plat::Node& Enemy(plat::Scene& scene, plat::Node* parent, const std::string& name, glm::vec3 feet, glm::vec4 color);
  // Two posts and a chequered banner over a trigger tagged `tag`, `width` wide, across the z axis.
  static plat::Node& GoalArch(plat::Scene& scene, plat::Node* parent, const std::string& name, const std::string& tag,
                              glm::vec3 feet, float width, glm::vec4 postColor);
};

}  // namespace Quenvo
