/*
 * Passes each id to the current interface root, and does nothing when there is none.
 */
#include "shell/shell_layers.h"

#include "platform/publisher/interface_root.h"

void ShellLayers::Show(const char* id) {
  if (auto* root = plat::InterfaceRoot::Instance()) root->ShowNode(id);
}

void ShellLayers::Hide(const char* id) {
  if (auto* root = plat::InterfaceRoot::Instance()) root->HideNode(id);
}
