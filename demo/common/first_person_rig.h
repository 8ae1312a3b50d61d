#pragma once
// The follow rigs of both demo characters are three nodes: the turn (the rig's
// own node), the tilt below it, and the camera holder below that. In first
// person the rig sits on the character's head with no tilt, and the holder a
// little ahead of the eyes.
#include "platform/core/node.h"

namespace Quenvo {

void PlaceRigForFirstPerson(plat::Node& turn, plat::Node* tilt, plat::Node* holder);

}  // namespace Quenvo
