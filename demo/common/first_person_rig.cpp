/*
 * Overwrites the local pose of the rig's nodes, skipping a missing tilt or holder, so calling it
 * again gives the same result.
 */
#include "demo/common/first_person_rig.h"

namespace Quenvo {

void PlaceRigForFirstPerson(plat::Node& turn, plat::Node* tilt, plat::Node* holder) {
  const glm::quat none(1.f, 0.f, 0.f, 0.f);
  turn.SetLocalPosition(glm::vec3(0.f));
  turn.SetLocalRotation(none);
  if (tilt) {
    tilt->SetLocalPosition(glm::vec3(0.f));
    tilt->SetLocalRotation(none);
  }
  if (holder) {
    holder->SetLocalRotation(none);
    holder->SetLocalPosition(glm::vec3(0.f, 0.f, 0.23f));
  }
}

}  // namespace Quenvo
