#pragma once
// Switching a scene reference on or off; an unset reference is ignored.
#include "platform/core/node.h"

namespace Quenvo {

inline void SetShown(plat::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace Quenvo
