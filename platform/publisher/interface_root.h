#pragma once
// InterfaceRoot: the top of the app's interface. Code finds its layers by id
// (hidden ones too) to show or hide them, and buttons go through it for their
// click sound and click report. The last root created is the one reached
// through Instance.
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/publisher/interface_node.h"

namespace plat {

class InterfaceRoot : public Component {
 public:
  static InterfaceRoot* Instance() { return instance_; }

  // Searches the root's subtree, inactive nodes included.
  bool TryGetInterfaceNode(const std::string& id, InterfaceNode*& out) const;
  // Show or hide the node with that id; false when there is none.
  bool ShowNode(const std::string& id);
  bool HideNode(const std::string& id);

  void PlayButtonSound(const AudioClipPtr& clip, float volume = 1.f) const;
  void SendButtonClickAnalytics(const std::string& buttonId, const std::string& windowId,
                                const std::string& objectName) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static InterfaceRoot* instance_;
};

}  // namespace plat
