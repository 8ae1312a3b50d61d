#pragma once
// The shell's looks, built as scene data: the windows, the interface layers,
// the loading screens, the splash, and the backdrop of a level.
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/publisher/gallery_item.h"
#include "shell/default_loading_screen.h"
#include "shell/end_game_window.h"
#include "shell/options_window.h"
#include "shell/shell_content.h"
#include "shell/shop_window.h"
#include "shell/skeleton_game_ui.h"

namespace shellviews {

// Windows, hidden until opened, under a windows canvas.
EndGameWindow& BuildEndGameWindow(plat::Scene& s, plat::Node& canvas, bool win);
OptionsWindow& BuildOptionsWindow(plat::Scene& s, plat::Node& canvas);
ShopWindow& BuildShopWindow(plat::Scene& s, plat::Node& canvas, const std::vector<plat::GalleryItem>& items);

// The interface root with the wallet, menu and in-game layers.
SkeletonGameUI& BuildInterface(plat::Scene& s, plat::Node& canvas, const ShellContent& content);

struct LoadingScreenLook {
  glm::vec4 cover;
  std::string title;
  std::string subtitle;
  float animationTime = 0.5f;
};
DefaultLoadingScreen& BuildLoadingScreen(plat::Scene& s, plat::Node& parent, const std::string& name,
                                         const LoadingScreenLook& look);

// The first scene's picture: who made the game and its name.
void BuildSplashView(plat::Scene& s, const std::string& companyName, const std::string& gameName);
// The covering canvas of the first frames.
plat::Node& BuildLoaderCanvas(plat::Scene& s);
// A level's backdrop; `index` varies the colours from level to level.
void BuildLevelView(plat::Scene& s, int index);

// The pooled confetti burst the win window spawns.
void RegisterConfettiTemplate(plat::Engine& engine);
constexpr const char* kConfettiTemplate = "ShellConfetti";

}  // namespace shellviews
