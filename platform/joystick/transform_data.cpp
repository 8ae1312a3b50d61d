/*
 * Pairs the node pointer with its life token; null clears both.
 */
#include "platform/joystick/transform_data.h"

#include "platform/core/node.h"

namespace plat {

void TransformData::SetValue(Node* node) {
  node_ = node;
  alive_ = node ? node->LifeToken() : std::weak_ptr<void>{};
}

}  // namespace plat
