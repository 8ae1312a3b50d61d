/*
 * Gives an interface piece its id and switches its node on and off.
 */
#include "platform/publisher/interface_node.h"

#include "platform/core/node.h"

namespace plat {

void InterfaceNode::Awake() {
  // Fixes the name as the id, so renaming the node later does not change it.
  if (id.empty()) id = node().name();
}

const std::string& InterfaceNode::Id() const { return id.empty() ? node().name() : id; }

void InterfaceNode::Show() { node().SetActive(true); }
void InterfaceNode::Hide() { node().SetActive(false); }
bool InterfaceNode::IsVisible() const { return node().activeInHierarchy(); }

}  // namespace plat
