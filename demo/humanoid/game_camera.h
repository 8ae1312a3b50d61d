#pragma once
// GameCamera: the humanoid's follow camera. The rig is three nested pivots
// (turn, tilt, and the innermost one the camera hangs from) that sit at the
// target plus an offset after every frame's updates. In first-person mode the
// pivots collapse onto the target's eyes and the rig turns with it.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/component.h"

namespace plat {
class Node;
}

namespace Quenvo {

class GameSettings;

class GameCamera : public plat::Component {
 public:
  static inline GameCamera* Instance = nullptr;

  plat::Node* target = nullptr;
  plat::Node* hor = nullptr;     // the rig's own node
  plat::Node* vert = nullptr;    // its first child
  plat::Node* parent = nullptr;  // that child's first child
  glm::vec3 defaultPositionOffset{0.f};
  std::shared_ptr<const GameSettings> gameSettings;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool FirstPerson() const;
};

}  // namespace Quenvo
