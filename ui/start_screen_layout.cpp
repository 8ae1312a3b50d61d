// The start screen with the board's controls. The board stands in the middle
// band of the screen (about 540 to 860 units up), so the buy buttons sit in
// the band below it, above the banner strip, and the play button above it;
// the title and the level are at the top, under the level bar.
#include <string>

#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/render/animator.h"
#include "platform/tween/tweens.h"
#include "ui/hud_texts.h"
#include "ui/overlay_fade.h"
#include "ui/screen_builders.h"
#include "ui/start_screen.h"
#include "ui/ui_idle_animation.h"
#include "ui/ui_style.h"

namespace Quenvo::layout {
namespace {

constexpr float kOverlayFadeSeconds = 0.4f;  // inside the board's 0.45 s before it hides them
constexpr float kBuyRowY = UIStyle::kBannerHeight + 130.f;
constexpr float kPlayY = 960.f;
constexpr glm::vec4 kLeftColor{0.45f, 0.65f, 1.f, 1.f};
constexpr glm::vec4 kStraightColor{0.5f, 0.9f, 0.5f, 1.f};
constexpr glm::vec4 kRightColor{1.f, 0.55f, 0.45f, 1.f};

plat::Node* Overlay(plat::Node& content, const char* name) {
  plat::UIImage& dim = plat::CreateImage(content, name, plat::Stretched(), glm::vec4(0.f, 0.f, 0.f, 0.5f));
  dim.raycastTarget = false;  // the buttons the lesson points at stay pressable
  plat::Node& n = dim.node();
  n.AddComponent<plat::CanvasGroup>().blocksRaycasts = false;
  auto& animator = n.AddComponent<plat::Animator>();
  animator.controller = OverlayFade::Controller(kOverlayFadeSeconds);
  animator.updateMode = plat::Animator::UpdateMode::UnscaledTime;  // the board hides them on real time
  n.AddComponent<OverlayFade>();
  n.SetActive(false);
  return &n;
}

// A pointing hand that bobs towards what it shows, with a caption unless `textId` is negative.
plat::Node* Hint(plat::Node& content, const char* name, int textId, glm::vec2 handAt, glm::vec2 captionAt, float pointing) {
  plat::Node& root = plat::CreateRect(content, name, plat::Stretched());
  plat::UIImage& hand = plat::CreateImage(root, "Hand", UIStyle::At({0.f, 0.f}, handAt, {150.f, 150.f}), UIStyle::kWhite);
  hand.shape = plat::ImageShape::HandPointer;
  hand.outlineColor = UIStyle::kInk;
  hand.outlineWidth = 6.f;
  hand.raycastTarget = false;
  hand.node().SetLocalEulerAngles(glm::vec3(0.f, 0.f, pointing));
  plat::Tweens::LocalMoveY(hand.node(), 28.f, 0.45f)
      .SetRelative(true)
      .SetEase(plat::Ease::InOutSine)
      .SetLoops(-1, plat::LoopType::Yoyo)
      .SetUpdate(true);
  if (textId >= 0) Localized(root, "Caption", textId, UIStyle::kBodySize, UIStyle::At({0.f, 0.f}, captionAt, {760.f, 90.f}));
  root.SetActive(false);
  return &root;
}

// A node the pop animates, so that popping never switches on a button the board hid.
plat::Node& PopWrapper(plat::Node& content, const char* name, const plat::RectSpec& placement) {
  return plat::CreateRect(content, name, placement);
}

plat::Button& BuyButton(plat::Node& wrapper, const char* name, const char* arrow, glm::vec4 color, plat::Label*& price) {
  plat::Button& button = UIStyle::Button(wrapper, name, plat::Stretched(), color);
  UIStyle::Text(button.node(), "Arrow", arrow, 96.f, UIStyle::At({0.5f, 1.f}, {0.f, -62.f}, {200.f, 100.f}));
  UIStyle::CoinIcon(button.node(), "Coin", UIStyle::At({0.5f, 0.f}, {-70.f, 52.f}, {62.f, 62.f}));
  plat::Label& label = UIStyle::Text(button.node(), "Label", "50", 60.f, UIStyle::At({0.5f, 0.f}, {30.f, 52.f}, {150.f, 70.f}));
  label.alignment = plat::TextAlign::MiddleLeft;
  price = &label;
  return button;
}

}  // namespace

StartScreen& StartScreenLayout(plat::Node& canvas, const ScreensAssets& assets, Screens& out) {
  plat::Node& screen = ScreenNode(canvas, "StartScreen");
  plat::Node& content = Content(screen);
  auto& start = screen.AddComponent<StartScreen>();
  start.screenName = "StartScreen";
  start.buildSettings = assets.buildSettings;
  start.gameSettings = assets.gameSettings;
  BoardWidgets& board = out.board;

  // The lesson's overlays dim what is drawn before them, the scene and the level bar;
  // the screen's own texts and controls stay bright over them.
  board.blackScreen1 = Overlay(content, "BlackScreen1");
  board.blackScreen2 = Overlay(content, "BlackScreen2");
  board.blackScreen3 = Overlay(content, "BlackScreen3");

  start.gameTitle = &UIStyle::Text(content, "GameTitle", "", UIStyle::kTitleSize, UIStyle::At({0.5f, 1.f}, {0.f, -530.f}, {1000.f, 170.f}), UIStyle::kPlay);
  board.levelLabel = &UIStyle::Text(content, "LevelText", "LEVEL 1", 64.f, UIStyle::At({0.5f, 1.f}, {0.f, -385.f}, {600.f, 90.f}));

  // Hints of the other control schemes; this game's is none of them.
  start.tutoTapSwerve = Hint(content, "TutoTapSwerve", HudTexts::kSwerveHint, {540.f, 1250.f}, {540.f, 1400.f}, 0.f);
  start.tutoTapHold = Hint(content, "TutoTapHold", HudTexts::kHoldHint, {540.f, 1250.f}, {540.f, 1400.f}, 0.f);
  start.tutoTapSlide = Hint(content, "TutoTapSlide", HudTexts::kSlideHint, {540.f, 1250.f}, {540.f, 1400.f}, 0.f);

  plat::Label& timer = UIStyle::Text(content, "StartTimer", "", 240.f, UIStyle::At({0.5f, 0.5f}, {0.f, 250.f}, {700.f, 300.f}), UIStyle::kPlay);
  timer.node().SetActive(false);
  start.startTimerText = &timer;

  plat::Node& playPop = PopWrapper(content, "PlayPop", UIStyle::At({0.5f, 0.f}, {0.f, kPlayY}, {560.f, 190.f}));
  board.buttonStart = &LocalizedButton(playPop, "ButtonStart", HudTexts::kPlay, plat::Stretched(), UIStyle::kPlay, 96.f);
  // On the button, so the invitation goes whenever the lesson takes the button away.
  plat::Label& tap = Localized(board.buttonStart->node(), "TapToPlay", HudTexts::kTapToPlay, 60.f,
                               UIStyle::At({0.5f, 1.f}, {0.f, 80.f}, {900.f, 90.f}));
  tap.node().SetActive(false);
  auto& blink = tap.node().AddComponent<UIIdleAnimation>();
  blink.textToBlink = &tap;
  blink.curve = plat::AnimationCurve::EaseInOut(0.f, 0.35f, 1.f, 1.f);
  start.tapToPlayMessage = &tap;

  plat::Node& leftPop = PopWrapper(content, "BuyLeftPop", UIStyle::At({0.2f, 0.f}, {-8.f, kBuyRowY}, {300.f, 220.f}));
  plat::Node& straightPop = PopWrapper(content, "BuyStraightPop", UIStyle::At({0.5f, 0.f}, {0.f, kBuyRowY}, {300.f, 220.f}));
  plat::Node& rightPop = PopWrapper(content, "BuyRightPop", UIStyle::At({0.8f, 0.f}, {8.f, kBuyRowY}, {300.f, 220.f}));
  board.buttonBuyLeft = &BuyButton(leftPop, "ButtonBuyLeft", "\u2196", kLeftColor, board.priceLeft);
  board.buttonBuyStraight = &BuyButton(straightPop, "ButtonBuyStraight", "\u2191", kStraightColor, board.priceStraight);
  board.buttonBuyRight = &BuyButton(rightPop, "ButtonBuyRight", "\u2197", kRightColor, board.priceRight);

  // The board's lesson hints point at the control they teach.
  board.tutoTapStart = Hint(content, "TutoTapStart", -1, {680.f, kPlayY - 170.f}, {}, 0.f);
  board.tutoTapBuyDiagRight = Hint(content, "TutoTapBuyDiagRight", HudTexts::kBuyHint, {880.f, kBuyRowY + 210.f}, {640.f, kBuyRowY + 330.f}, 180.f);
  board.tutoTapBuyStraight = Hint(content, "TutoTapBuyStraight", HudTexts::kBuyHint, {540.f, kBuyRowY + 210.f}, {540.f, kBuyRowY + 330.f}, 180.f);
  board.tutoMerge = Hint(content, "TutoMerge", HudTexts::kMergeHint, {540.f, 1120.f}, {540.f, 1260.f}, 180.f);

  plat::Button& gear = UIStyle::Button(content, "ButtonSettings", UIStyle::At({1.f, 1.f}, {-110.f, -110.f}, {150.f, 150.f}), UIStyle::kPill);
  plat::Label& glyph = UIStyle::Text(gear.node(), "Gear", "\u2699", 100.f, plat::Stretched(10.f, 10.f, 10.f, 14.f));
  glyph.outlineWidth = 0.f;
  out.settingsButton = &gear;

  start.bouncyButtons = {&playPop, &leftPop, &straightPop, &rightPop, &gear.node()};
  return start;
}

}  // namespace Quenvo::layout
