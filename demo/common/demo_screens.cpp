#include "demo/common/demo_screens.h"

#include "demo/common/demo_progress_bar.h"
#include "platform/audio/audio.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/url_opener.h"
#include "sdk/sdk_setup.h"
#include "ui/screens_layout.h"

namespace Quenvo {
namespace {

// Button handlers run while the engine reads input, walking its modules; a
// service that first plugs itself in from there would change that list under
// the walk. So every service a screen's button reaches is plugged in now.
void PlugInServices() {
  plat::Analytics::Backend();
  plat::Audio::Backend();
  plat::Haptics::Backend();
  plat::Url::Backend();
}

}  // namespace

void DemoScreens::Build(plat::Scene& scene, const SdkAssets& assets) {
  PlugInServices();
  const Screens screens = BuildScreens(scene, ScreensAssets{assets.buildSettings, assets.gameSettings});
  const BoardWidgets& board = screens.board;
  for (plat::Button* buy : {board.buttonBuyLeft, board.buttonBuyStraight, board.buttonBuyRight})
    if (buy) buy->node().SetActive(false);
  if (board.levelLabel) board.levelLabel->node().SetActive(false);
  // After the screens, so the HUD has chosen its widget when this shows the bar.
  scene.CreateNode("DemoProgressBar").AddComponent<DemoProgressBar>();
}

}  // namespace Quenvo
