#pragma once
// The pieces of the screens' layout, one builder per screen. Each builds its
// screen's node under the canvas, still inactive, with the visible content
// under the child "Parent"; BuildScreens switches them on in draw order once
// every reference is set, so each screen wakes with its scene data complete.
#include <glm/glm.hpp>
#include <string>

#include "ui/screens_layout.h"

namespace plat {
class Label;
struct RectSpec;
}  // namespace plat

namespace Quenvo::layout {

// A stretched, inactive screen node with its content root "Parent" (itself shown or not).
plat::Node& ScreenNode(plat::Node& canvas, const std::string& name, bool contentShown = true);
plat::Node& Content(plat::Node& screen);
// A label showing localized text `textId`.
plat::Label& Localized(plat::Node& parent, const std::string& name, int textId, float size, const plat::RectSpec& placement);
// A rounded button captioned with localized text `textId` in its child "Label".
plat::Button& LocalizedButton(plat::Node& parent, const std::string& name, int textId, const plat::RectSpec& placement,
                              glm::vec4 color, float textSize);

ScreenHUDHigh& HudHigh(plat::Node& canvas, const ScreensAssets& assets);
StartScreen& StartScreenLayout(plat::Node& canvas, const ScreensAssets& assets, Screens& out);
ScreenEnd& EndScreenLayout(plat::Node& canvas, Screens& out);
ScreenHUDLow& HudLow(plat::Node& canvas);
ScreenSettings& SettingsLayout(plat::Node& canvas, const ScreensAssets& assets, Screens& out);
ScreenUI& NotationLayout(plat::Node& canvas, ScreenSettings& settings);
TikTokUIGestion& LiveOverlay(plat::Node& canvas, const ScreensAssets& assets);
DebugConsole& ConsoleLayout(plat::Node& canvas, Screens& out);
ScreenFade& FadeLayout(plat::Node& canvas);
EndGameParticles* Confetti(plat::Scene& scene);

}  // namespace Quenvo::layout
