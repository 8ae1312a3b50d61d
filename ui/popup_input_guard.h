#pragma once
// PopupInputGuard: while a popup is up, the touch controller takes no input,
// so the taps meant for the popup's buttons do not also pick up and drag the
// board's units lying under it. The controller's switch is put back as it was
// when the popup goes.
#include "platform/core/component.h"

namespace Quenvo {

class PopupInputGuard : public plat::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool holding_ = false;
  bool wasEnabled_ = false;
};

}  // namespace Quenvo
