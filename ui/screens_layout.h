#pragma once
// The game's screens as scene data, written as code: one screen-space canvas
// holding, in draw order, the upper HUD, the start screen with the board's
// buttons and tutorial overlays, the end screen, the lower HUD (drawn over the
// end screen so the coins fly in front of it), the settings screen and its
// rating popup, the live-stream overlay, the debug console and the fade
// curtain; the screen manager listing them; the coin manager; and the end
// confetti in front of the camera.
//
//   ScreensAssets assets{sdk.buildSettings, sdk.gameSettings};
//   Screens screens = BuildScreens(scene, assets);
//   WireBoard(screens, board);  // the board's scene references and button bindings
#include <memory>
#include <vector>

namespace plat {
class Button;
class Label;
class Node;
class Scene;
class Toggle;
}  // namespace plat
class UnitsManager;

namespace Quenvo {

class BuildSettings;
class GameSettings;
class UIManager;
class ScreenUI;
class ScreenFade;
class ScreenHUDHigh;
class ScreenHUDLow;
class StartScreen;
class ScreenEnd;
class ScreenSettings;
class DebugConsole;
class TikTokUIGestion;
class CoinManager;
class EndGameParticles;

struct ScreensAssets {
  std::shared_ptr<const BuildSettings> buildSettings;
  std::shared_ptr<const GameSettings> gameSettings;
  bool debugConsole = true;  // the testers' console; off in a player's build
};

// The board's scene references, built as part of the start screen.
struct BoardWidgets {
  plat::Button* buttonStart = nullptr;
  plat::Button* buttonBuyLeft = nullptr;
  plat::Button* buttonBuyStraight = nullptr;
  plat::Button* buttonBuyRight = nullptr;
  plat::Label* priceLeft = nullptr;
  plat::Label* priceStraight = nullptr;
  plat::Label* priceRight = nullptr;
  plat::Label* levelLabel = nullptr;
  plat::Node* blackScreen1 = nullptr;
  plat::Node* blackScreen2 = nullptr;
  plat::Node* blackScreen3 = nullptr;
  plat::Node* tutoTapStart = nullptr;
  plat::Node* tutoTapBuyDiagRight = nullptr;
  plat::Node* tutoTapBuyStraight = nullptr;
  plat::Node* tutoMerge = nullptr;
};

struct Screens {
  plat::Node* canvas = nullptr;
  UIManager* manager = nullptr;
  ScreenHUDHigh* hudHigh = nullptr;
  StartScreen* start = nullptr;
  ScreenEnd* end = nullptr;
  ScreenHUDLow* hudLow = nullptr;
  ScreenSettings* settings = nullptr;
  ScreenUI* notation = nullptr;
  TikTokUIGestion* liveOverlay = nullptr;
  DebugConsole* debugConsole = nullptr;
  ScreenFade* fade = nullptr;
  CoinManager* coinManager = nullptr;
  EndGameParticles* confetti = nullptr;
  BoardWidgets board;

  plat::Button* collectButton = nullptr;
  plat::Button* settingsButton = nullptr;  // the gear on the start screen
  plat::Button* debugSpot = nullptr;       // the hidden spot that opens the console
  plat::Toggle* soundToggle = nullptr;
  plat::Toggle* vibrationToggle = nullptr;
};

// Builds every screen into `scene`; they start when the scene's first frame runs.
Screens BuildScreens(plat::Scene& scene, const ScreensAssets& assets);
// Hands the board its buttons, labels, overlays and hints, and binds the buttons.
void WireBoard(const Screens& screens, UnitsManager& board);

}  // namespace Quenvo
