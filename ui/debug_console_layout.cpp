// The testers' console: a panel over everything, and the hidden spot that
// opens it, at the top of the screen between the wallet and the gear.
#include <cstdint>
#include <string>

#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_image.h"
#include "ui/debug_console.h"
#include "ui/popup_input_guard.h"
#include "ui/safe_area_fitter.h"
#include "ui/screen_builders.h"
#include "ui/ui_style.h"

namespace Quenvo::layout {

// Builds the spot and the panel as two separate children of the canvas: the spot has to stay
// active while the console's node is switched off.
DebugConsole& ConsoleLayout(plat::Node& canvas, Screens& out) {
  // The spot: invisible, but it takes the touch like any control.
  plat::Node& spotArea = plat::CreateRect(canvas, "DebugSpotArea", plat::Stretched());
  spotArea.AddComponent<SafeAreaFitter>();
  // The spot is placed by its centre, so 75 down with a height of 150 makes it reach from the top
  // of the safe area to 150 below it.
  plat::UIImage& spotImage = plat::CreateImage(spotArea, "DebugSpot", UIStyle::At({0.5f, 1.f}, {0.f, -75.f}, {320.f, 150.f}), glm::vec4(0.f));
  plat::Button& spot = spotImage.node().AddComponent<plat::Button>();
  spot.pressedScale = 1.f;
  out.debugSpot = &spot;

  plat::Node& root = plat::CreateRect(canvas, "DebugConsole", plat::Stretched());
  // The panel starts hidden. Its component still counts presses, because the spot's handler calls
  // it directly and the 11th press activates this node.
  root.SetActive(false);
  root.AddComponent<SafeAreaFitter>();
  auto& console = root.AddComponent<DebugConsole>();
  UIStyle::Blocker(root, "Dim", glm::vec4(0.f, 0.f, 0.f, 0.7f));
  root.AddComponent<PopupInputGuard>();
  plat::UIImage& panel = UIStyle::Panel(root, "Panel", UIStyle::At({0.5f, 0.5f}, {0.f, 40.f}, {920.f, 1260.f}));
  UIStyle::Text(panel.node(), "Title", "Debug", UIStyle::kHeadingSize, UIStyle::At({0.5f, 1.f}, {0.f, -110.f}, {600.f, 110.f}));
  // Both labels stay empty here; UpdateDebugUI fills them when the panel opens.
  console.levelText = &UIStyle::Text(panel.node(), "LevelText", "", 64.f, UIStyle::At({0.5f, 1.f}, {0.f, -240.f}, {800.f, 90.f}));
  console.coinsText = &UIStyle::Text(panel.node(), "CoinsText", "", 64.f, UIStyle::At({0.5f, 1.f}, {0.f, -340.f}, {800.f, 90.f}));

  // Places a button by its centre, measured from the panel's top middle. Columns at -205 and 205
  // with a width of 390 leave 20 between them, and rows 190 apart with a height of 160 leave 30.
  const auto button = [&panel](const char* name, const char* caption, glm::vec2 at, glm::vec4 color) -> plat::Button& {
    return UIStyle::CaptionButton(panel.node(), name, caption, UIStyle::At({0.5f, 1.f}, at, {390.f, 160.f}), color);
  };
  // The captions below spell the amount out, so a new step needs new captions as well.
  constexpr std::int64_t kCoinStep = 1000;
  button("ButtonDebugLevelDown", "Level -", {-205.f, -500.f}, UIStyle::kMuted).onClick.Subscribe(&console, [&console] { console.SetNextLevel(false); });
  button("ButtonDebugLevelUp", "Level +", {205.f, -500.f}, UIStyle::kPlay).onClick.Subscribe(&console, [&console] { console.SetNextLevel(true); });
  button("ButtonDebugCoinsDown", "-1000", {-205.f, -690.f}, UIStyle::kMuted).onClick.Subscribe(&console, [&console] { console.AddCoins(-kCoinStep); });
  button("ButtonDebugCoinsUp", "+1000", {205.f, -690.f}, UIStyle::kCoin).onClick.Subscribe(&console, [&console] { console.AddCoins(kCoinStep); });
  button("ButtonDebugClearSave", "Clear save", {0.f, -880.f}, UIStyle::kDanger).onClick.Subscribe(&console, [&console] { console.ClearSave(); });
  button("ButtonDebugClose", "Close", {0.f, -1070.f}, UIStyle::kWhite).onClick.Subscribe(&console, [&console] { console.OnPressClose(); });

  // The handler holds the console by reference and is subscribed under its address, as the panel's
  // own buttons are.
  spot.onClick.Subscribe(&console, [&console] { console.OnDebugConsoleButtonPress(); });
  return console;
}

}  // namespace Quenvo::layout
