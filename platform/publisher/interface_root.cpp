/*
 * Finds interface nodes by id beneath one root and gives buttons a single route to sound and
 * reports. Lookups walk the subtree afresh on each call, so nodes added or renamed since the last
 * one are taken into account.
 */
#include "platform/publisher/interface_root.h"

#include "platform/core/node.h"
#include "platform/publisher/interface_reports.h"

namespace plat {

InterfaceRoot* InterfaceRoot::instance_ = nullptr;

void InterfaceRoot::Awake() { instance_ = this; }

void InterfaceRoot::OnDestroy() {
  // A newer root may have taken over instance_; destroying the older one must not clear it.
  if (instance_ == this) instance_ = nullptr;
}

bool InterfaceRoot::TryGetInterfaceNode(const std::string& id, InterfaceNode*& out) const {
  out = nullptr;
  // With duplicate ids the first node in search order wins.
  for (auto* n : node().GetComponentsInChildren<InterfaceNode>(true))
    if (n->Id() == id) {
      out = n;
      return true;
    }
  return false;
}

bool InterfaceRoot::ShowNode(const std::string& id) {
  InterfaceNode* n = nullptr;
  if (!TryGetInterfaceNode(id, n)) return false;
  n->Show();
  return true;
}

bool InterfaceRoot::HideNode(const std::string& id) {
  InterfaceNode* n = nullptr;
  if (!TryGetInterfaceNode(id, n)) return false;
  n->Hide();
  return true;
}

void InterfaceRoot::PlayButtonSound(const AudioClipPtr& clip, float volume) const {
  // A button without a clip is simply silent.
  if (clip) Audio::Backend().PlayOneShot(clip, volume);
}

void InterfaceRoot::SendButtonClickAnalytics(const std::string& buttonId, const std::string& windowId,
                                             const std::string& objectName) const {
  InterfaceReports::ButtonClicked(buttonId, windowId, objectName);
}

}  // namespace plat
