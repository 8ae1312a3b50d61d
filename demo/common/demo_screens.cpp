#include "demo/common/demo_screens.h"

#include "demo/common/demo_progress_bar.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "sdk/sdk_setup.h"
#include "ui/screens_layout.h"

namespace Quenvo {

void DemoScreens::Build(plat::Scene& scene, const SdkAssets& assets) {
  const Screens screens = BuildScreens(scene, ScreensAssets{assets.buildSettings, assets.gameSettings});
  const BoardWidgets& board = screens.board;
  for (plat::Button* buy : {board.buttonBuyLeft, board.buttonBuyStraight, board.buttonBuyRight})
    if (buy) buy->node().SetActive(false);
  if (board.levelLabel) board.levelLabel->node().SetActive(false);
  // After the screens, so the HUD has chosen its widget when this shows the bar.
  scene.CreateNode("DemoProgressBar").AddComponent<DemoProgressBar>();
}

}  // namespace Quenvo
