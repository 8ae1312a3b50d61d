#pragma once
// Vector3Data: a shared 3D vector asset (a player's position published for
// cameras, markers or enemies that should not hold a reference to the player).
#include <glm/glm.hpp>

namespace plat {

class Vector3Data {
 public:
  glm::vec3 value() const { return value_; }
  void SetValue(const glm::vec3& value) { value_ = value; }

 private:
  glm::vec3 value_{0.f};
};

}  // namespace plat
