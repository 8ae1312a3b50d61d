// The settings screen (opened by the gear, closed by its cross) and the
// rating popup it leads to. Both sit over a dimmer that keeps touches off the
// board while they are open.
#include <string>

#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/toggle.h"
#include "platform/gui/ui_image.h"
#include "sdk/services/sound_manager.h"
#include "ui/hud_texts.h"
#include "ui/popup_input_guard.h"
#include "ui/screen_builders.h"
#include "ui/screen_settings.h"
#include "ui/toggle_knob.h"
#include "ui/ui_style.h"

namespace Quenvo::layout {
namespace {

// A sliding switch: a grey track, green while on, with a knob at the side of the state.
plat::Toggle& Switch(plat::Node& parent, const std::string& name, const plat::RectSpec& placement) {
  plat::UIImage& track = plat::CreateImage(parent, name, placement, UIStyle::kMuted);
  track.shape = plat::ImageShape::RoundedRectangle;
  // Half the height gives fully round ends: a 250 by 150 switch gets a radius of 75.
  track.cornerRadius = placement.size.y * 0.5f;
  track.outlineColor = UIStyle::kInk;
  track.outlineWidth = 6.f;
  plat::UIImage& on = plat::CreateImage(track.node(), "On", plat::Stretched(), UIStyle::kGo);
  on.shape = plat::ImageShape::RoundedRectangle;
  on.cornerRadius = placement.size.y * 0.5f;
  on.outlineColor = UIStyle::kInk;
  on.outlineWidth = 6.f;
  // Neither this fill nor the knob takes touches, so a tap anywhere on the switch reaches the
  // track that carries the toggle.
  on.raycastTarget = false;
  auto& toggle = track.node().AddComponent<plat::Toggle>();
  toggle.targetGraphic = &track;
  toggle.graphic = &on;
  // Leaves 12 units of track above and below the knob: a height of 150 gives a knob of 126.
  const float knobSize = placement.size.y - 24.f;
  plat::UIImage& knob = plat::CreateImage(track.node(), "Knob", UIStyle::At({0.5f, 0.5f}, {0.f, 0.f}, {knobSize, knobSize}), UIStyle::kWhite);
  knob.shape = plat::ImageShape::Circle;
  knob.outlineColor = UIStyle::kInk;
  knob.outlineWidth = 5.f;
  knob.raycastTarget = false;
  auto& slide = knob.node().AddComponent<ToggleKnob>();
  slide.toggle = &toggle;
  // Distance from the middle to either resting place. For 250 by 150 it is 50, so the knob's outer
  // edge stops at 50 + 63 = 113, 12 short of the track's end at 125.
  slide.travel = (placement.size.x - placement.size.y) * 0.5f;
  // The new value is ignored: switching on and switching off ask for the same sound.
  toggle.onValueChanged.Subscribe(&toggle, [](bool) { SoundManager::PlaySoundEffect("Button"); });
  return toggle;
}

// The button's centre lies 40 units inside the panel's top right corner. Being 150 wide, it
// reaches 35 units past both edges.
plat::Button& CloseButton(plat::Node& panel, const char* name) {
  plat::Button& close = UIStyle::Button(panel, name, UIStyle::At({1.f, 1.f}, {-40.f, -40.f}, {150.f, 150.f}), UIStyle::kDanger);
  UIStyle::Text(close.node(), "Cross", "\u2715", 80.f, plat::Stretched(12.f, 12.f, 12.f, 12.f)).outlineWidth = 0.f;
  return close;
}

}  // namespace

// Run it after StartScreenLayout with the same `out`, or the gear will not open this screen. The
// handlers hold a reference to the settings component, which must outlive the buttons' use.
ScreenSettings& SettingsLayout(plat::Node& canvas, const ScreensAssets& assets, Screens& out) {
  // Opened only by the player, so its content starts hidden.
  plat::Node& screen = ScreenNode(canvas, "Settings", false);
  plat::Node& content = Content(screen);
  auto& settings = screen.AddComponent<ScreenSettings>();
  settings.buildSettings = assets.buildSettings;

  // Created before the panel, so the panel and its controls are drawn over the dimmer.
  UIStyle::Blocker(content, "Dim");
  content.AddComponent<PopupInputGuard>();
  plat::UIImage& panel = UIStyle::Panel(content, "Panel", UIStyle::At({0.5f, 0.5f}, {0.f, 60.f}, {900.f, 1000.f}));
  Localized(panel.node(), "Title", HudTexts::kSettings, UIStyle::kHeadingSize, UIStyle::At({0.5f, 1.f}, {0.f, -120.f}, {600.f, 120.f}));

  const auto row = [&panel](const char* name, int textId, float y) -> plat::Toggle& {
    // `name` gives both node names: "Sound" makes "SoundCaption" and "ToggleSound". `y` runs from
    // the panel's top edge, so lower rows are more negative. On the 900 wide panel the caption
    // spans 60 to 520 and the switch 585 to 835.
    plat::Label& caption = Localized(panel.node(), std::string(name) + "Caption", textId, 64.f,
                                     UIStyle::At({0.f, 1.f}, {290.f, y}, {460.f, 110.f}));
    caption.alignment = plat::TextAlign::MiddleLeft;
    return Switch(panel.node(), std::string("Toggle") + name, UIStyle::At({1.f, 1.f}, {-190.f, y}, {250.f, 150.f}));
  };
  plat::Toggle& sound = row("Sound", HudTexts::kSound, -330.f);
  // 170 below the sound row, which leaves 20 units between the two switches of 150.
  plat::Toggle& vibration = row("Vibration", HudTexts::kVibration, -500.f);
  sound.onValueChanged.Subscribe(&settings, [&settings](bool on) { settings.EnableSound(on); });
  vibration.onValueChanged.Subscribe(&settings, [&settings](bool on) { settings.EnableVibration(on); });
  settings.toggleSound = &sound;
  settings.toggleVibration = &vibration;
  out.soundToggle = &sound;
  out.vibrationToggle = &vibration;

  plat::Button& rate = LocalizedButton(panel.node(), "ButtonRate", HudTexts::kRateUs, UIStyle::At({0.5f, 0.f}, {0.f, 190.f}, {600.f, 180.f}), UIStyle::kPlay, 72.f);
  // The rating popup is opened through the settings component, which also handles its two answers.
  rate.onClick.Subscribe(&settings, [&settings] { settings.DisplayPopupNotation(true); });

  plat::Button& close = CloseButton(panel.node(), "ButtonSettingsClose");
  close.onClick.Subscribe(&settings, [&settings] { settings.ShowScreen(false); });
  // The gear belongs to the start screen; when none was stored, the rest of this screen is still
  // built.
  if (out.settingsButton) out.settingsButton->onClick.Subscribe(&settings, [&settings] { settings.ShowScreen(true); });

  // The buttons are listed themselves, without wrapper nodes, as this layout hides neither of them
  // separately.
  settings.bouncyButtons = {&rate.node(), &close.node()};
  return settings;
}

// The popup is a plain ScreenUI with no behaviour of its own: both its buttons call `settings`,
// which must stay alive as long as they can be pressed.
ScreenUI& NotationLayout(plat::Node& canvas, ScreenSettings& settings) {
  plat::Node& screen = ScreenNode(canvas, "Notation", false);
  plat::Node& content = Content(screen);
  auto& popup = screen.AddComponent<ScreenUI>();
  popup.screenName = "NotationScreen";

  UIStyle::Blocker(content, "Dim");
  content.AddComponent<PopupInputGuard>();
  plat::UIImage& panel = UIStyle::Panel(content, "Panel", UIStyle::At({0.5f, 0.5f}, {0.f, 60.f}, {860.f, 820.f}));
  Localized(panel.node(), "Question", HudTexts::kRateQuestion, 72.f, UIStyle::At({0.5f, 1.f}, {0.f, -130.f}, {760.f, 120.f}));
  for (int i = 0; i < 5; ++i) {
    // Centres fall at -280, -140, 0, 140 and 280, so stars of 120 stand 20 apart and the row stays
    // centred on the panel.
    plat::UIImage& star = plat::CreateImage(panel.node(), "Star" + std::to_string(i),
                                            UIStyle::At({0.5f, 1.f}, {-280.f + 140.f * static_cast<float>(i), -300.f}, {120.f, 120.f}),
                                            UIStyle::kCoin);
    star.shape = plat::ImageShape::Star;
    star.outlineColor = UIStyle::kInk;
    star.outlineWidth = 5.f;
    // The stars are decoration: they take no touches, and the answer is given with the buttons
    // below.
    star.raycastTarget = false;
  }
  plat::Button& now = LocalizedButton(panel.node(), "ButtonRateNow", HudTexts::kRateNow, UIStyle::At({0.5f, 0.f}, {0.f, 300.f}, {600.f, 170.f}), UIStyle::kGo, 68.f);
  now.onClick.Subscribe(&settings, [&settings] { settings.OpenRateTheGame(); });
  plat::Button& later = LocalizedButton(panel.node(), "ButtonRateLater", HudTexts::kRateLater, UIStyle::At({0.5f, 0.f}, {0.f, 110.f}, {600.f, 150.f}), UIStyle::kMuted, 60.f);
  // Putting the rating off closes the popup through the same call that opened it, with false.
  later.onClick.Subscribe(&settings, [&settings] { settings.DisplayPopupNotation(false); });
  return popup;
}

}  // namespace Quenvo::layout
