#pragma once
// EnemyBall: an enemy's shot. It flies with the velocity it was given and
// passes through everything; the first unit it touches dies, and the ball
// goes with it. The enemy back wall removes the ones that miss.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace plat {
class Collider;
class RigidBody;
}  // namespace plat

class EnemyBall : public plat::Component {
 public:
  plat::RigidBody* _rigidbody = nullptr;
  glm::vec3 direction{0.f};  // set by the firing enemy
  float speed = 5.f;

  // Sets off along `d`: what setting `direction` before the first start does.
  void Fire(glm::vec3 d);

 protected:
  void OnEnable() override;
  void Start() override { Launch(); }
  void OnTriggerEnter(plat::Collider& other) override;

 private:
  void Launch();
  bool spent_ = false;  // one ball takes one unit, even when it meets two in one step
};
