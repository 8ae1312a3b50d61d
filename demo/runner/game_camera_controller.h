#pragma once
// GameCameraController: the runner's follow rig. The rig glides after the
// player's runner, following its sideways moves only part of the way (the
// target's x is divided by xDiv), and keeps the camera's tilt fixed in the
// world whatever the rig does.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace plat {
class Node;
}

namespace Quenvo {

class GameSettings;

class GameCameraController : public plat::Component {
 public:
  static inline GameCameraController* Instance = nullptr;

  plat::Node* target = nullptr;
  plat::Node* hor = nullptr;     // the rig's root
  plat::Node* vert = nullptr;    // its first child
  plat::Node* parent = nullptr;  // that child's first child
  glm::vec3 positionOffset{0.f};
  glm::vec3 eulerAnglesOffset{0.f};
  float lerpSpeed = 12.f;
  float xDiv = 2.f;
  std::shared_ptr<const GameSettings> gameSettings;

  // Where the rig rests for a target at `t`.
  glm::vec3 Goal(const glm::vec3& t) const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  plat::Routine WaitForPlayer();
  void TakePlayer();
};

}  // namespace Quenvo
