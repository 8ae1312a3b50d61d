/*
 * Raises the event on entering contact, when the other collider's node has the tag.
 */
#include "shell/trigger_helper.h"

#include "platform/core/node.h"
#include "platform/physics/collider.h"

void TriggerHelper::OnTriggerEnter(plat::Collider& other) {
  if (other.node().CompareTag(tagFilter)) onTrigger.Raise();
}
