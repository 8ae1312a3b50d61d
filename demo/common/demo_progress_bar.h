#pragma once
// DemoProgressBar: shows the upper HUD's progress bar while a demo game runs.
// The HUD picks its widget from the level settings, and the demo scenes have
// no levels, so the bar is switched on here after the HUD has made its choice.
#include "platform/core/component.h"

namespace Quenvo {

class DemoProgressBar : public plat::Component {
 protected:
  // Subscribes after the HUD (created before this), so its choice comes first.
  void Start() override;
  void OnDestroy() override;

 private:
  void GameManager_OnGameStart();
};

}  // namespace Quenvo
