#pragma once
// ScreenUI: the base of every screen. A screen's visible content hangs under
// its child node "Parent"; showing or hiding the screen switches that node
// only, so the screen's own node stays active and the routines it runs go on
// while it is hidden. Buttons listed in bouncyButtons pop in one after the
// other every time the visibility is set.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace plat {
class Node;
}

namespace Quenvo {

class ScreenUI : public plat::Component {
 public:
  static constexpr float kButtonPopSeconds = 0.3f;

  plat::Node* parentGO = nullptr;  // the content root, found at creation when not set
  std::string screenName;
  std::vector<plat::Node*> bouncyButtons;

  virtual void ShowScreen(bool show);
  // Scales every bouncy button to zero, then pops them in turn.
  plat::Routine BouncyButtons();

  // Whether the content root is switched on.
  bool IsShown() const;

 protected:
  void Awake() override;
};

}  // namespace Quenvo
