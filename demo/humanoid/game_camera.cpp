/*
 * Keeps the rig on its target by setting its position in LateUpdate(), after the target has moved
 * in Update(). Without a target the rig stays where it is.
 */
#include "demo/humanoid/game_camera.h"

#include "demo/common/first_person_rig.h"

#include "platform/core/node.h"
#include "sdk/services/game_settings.h"

namespace Quenvo {

bool GameCamera::FirstPerson() const { return gameSettings && gameSettings->forceFpsCamera; }

// Reads gameSettings to pose the rig, so they must be set before this runs. First person replaces
// any offset set earlier with 2 units up.
void GameCamera::Awake() {
  Instance = this;
  hor = &node();
  vert = hor->GetChild(0);
  parent = vert ? vert->GetChild(0) : nullptr;
  if (!FirstPerson()) return;
  PlaceRigForFirstPerson(*hor, vert, parent);
  defaultPositionOffset = glm::vec3(0.f, 2.f, 0.f);
}

void GameCamera::LateUpdate() {
  if (!target) return;
  node().SetPosition(target->position() + defaultPositionOffset);
  if (FirstPerson()) node().SetRotation(target->rotation());
}

void GameCamera::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace Quenvo
