// The start screen with the board's controls. The camera keeps the board at
// the same place from the middle of the canvas on every screen shape (about
// 95 to 490 units below it), so the play button and the buy buttons are
// placed from the middle too: play just above the board's back row, where a
// lifted unit never goes under it, the buy buttons just below its front row.
// The title and the level hang from the top of the safe area, under the
// wallet and the step pins; a taller screen only opens more room between the
// two groups, a notch takes some away, and the title gives way (moves up,
// then shrinks) rather than lie on the invitation.
#include <string>

#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/render/animator.h"
#include "platform/tween/tweens.h"
#include "ui/buy_button_look.h"
#include "ui/hud_texts.h"
#include "ui/level_kind_label.h"
#include "ui/merge_drag_hint.h"
#include "ui/overlay_fade.h"
#include "ui/safe_area_fitter.h"
#include "ui/screen_builders.h"
#include "ui/start_screen.h"
#include "ui/start_title_fit.h"
#include "ui/ui_idle_animation.h"
#include "ui/ui_style.h"

namespace Quenvo::layout {
namespace {

constexpr float kOverlayFadeSeconds = 0.4f;  // inside the board's 0.45 s before it hides them
// From the middle of the canvas.
constexpr float kBuyRowY = -630.f;
constexpr float kPlayY = 125.f;
constexpr float kPlayHeight = 190.f;
// The invitation over the play button, and its upper edge.
constexpr float kTapToPlayAbove = 55.f;
constexpr float kTapToPlayHeight = 90.f;
constexpr float kTapToPlayTop = kPlayY + kPlayHeight * 0.5f + kTapToPlayAbove + kTapToPlayHeight * 0.5f;
// From the top of the safe area.
constexpr float kLevelFromTop = 400.f;
constexpr float kLevelHeight = 80.f;
constexpr float kTitleFromTop = 545.f;
constexpr float kTitleHeight = 150.f;
constexpr float kHintCaptionY = kBuyRowY - 180.f;  // under the buy buttons, clear of the units' tags
constexpr glm::vec4 kLeftColor{0.45f, 0.65f, 1.f, 1.f};
constexpr glm::vec4 kStraightColor{0.5f, 0.9f, 0.5f, 1.f};
constexpr glm::vec4 kRightColor{1.f, 0.55f, 0.45f, 1.f};

plat::Node* Overlay(plat::Node& content, const char* name) {
  plat::UIImage& dim = plat::CreateImage(content, name, plat::Stretched(), glm::vec4(0.f, 0.f, 0.f, 0.5f));
  dim.raycastTarget = false;  // the buttons the lesson points at stay pressable
  plat::Node& n = dim.node();
  n.AddComponent<SafeAreaFitter>().mode = SafeAreaFitter::Mode::FullScreen;
  n.AddComponent<plat::CanvasGroup>().blocksRaycasts = false;
  auto& animator = n.AddComponent<plat::Animator>();
  animator.controller = OverlayFade::Controller(kOverlayFadeSeconds);
  animator.updateMode = plat::Animator::UpdateMode::UnscaledTime;  // the board hides them on real time
  n.AddComponent<OverlayFade>();
  n.SetActive(false);
  return &n;
}

// A pointing hand that bobs towards what it shows, with a caption unless `textId` is
// negative; both placed from the middle of the canvas.
plat::Node* Hint(plat::Node& content, const char* name, int textId, glm::vec2 handAt, glm::vec2 captionAt, float pointing) {
  plat::Node& root = plat::CreateRect(content, name, plat::Stretched());
  plat::UIImage& hand = plat::CreateImage(root, "Hand", UIStyle::At({0.5f, 0.5f}, handAt, {150.f, 150.f}), UIStyle::kWhite);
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
  if (textId >= 0) Localized(root, "Caption", textId, UIStyle::kBodySize, UIStyle::At({0.5f, 0.5f}, captionAt, {900.f, 90.f}));
  root.SetActive(false);
  return &root;
}

// A node the pop animates, so that popping never switches on a button the board hid.
plat::Node& PopWrapper(plat::Node& content, const char* name, const plat::RectSpec& placement) {
  return plat::CreateRect(content, name, placement);
}

plat::Button& BuyButton(plat::Node& wrapper, const char* name, EnumUnitType type, const char* arrow, glm::vec4 color,
                        plat::Label*& price) {
  plat::Button& button = UIStyle::Button(wrapper, name, plat::Stretched(), color);
  UIStyle::Text(button.node(), "Arrow", arrow, 96.f, UIStyle::At({0.5f, 1.f}, {0.f, -62.f}, {200.f, 100.f}));
  UIStyle::CoinIcon(button.node(), "Coin", UIStyle::At({0.5f, 0.f}, {-70.f, 52.f}, {62.f, 62.f}));
  plat::Label& label = UIStyle::Text(button.node(), "Label", "50", 60.f, UIStyle::At({0.5f, 0.f}, {30.f, 52.f}, {150.f, 70.f}));
  label.alignment = plat::TextAlign::MiddleLeft;
  price = &label;
  auto& look = button.node().AddComponent<BuyButtonLook>();
  look.type = type;
  look.face = button.node().GetComponent<plat::UIImage>();
  look.price = &label;
  look.color = color;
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

  start.gameTitle = &UIStyle::Text(content, "GameTitle", "", UIStyle::kTitleSize,
                                   UIStyle::At({0.5f, 1.f}, {0.f, -kTitleFromTop}, {1000.f, kTitleHeight}), UIStyle::kPlay);
  board.levelLabel = &UIStyle::Text(content, "LevelText", "LEVEL 1", 64.f, UIStyle::At({0.5f, 1.f}, {0.f, -kLevelFromTop}, {480.f, kLevelHeight}));
  // Beside the level number: what kind of level comes, when it is not an ordinary one.
  plat::Label& kind = UIStyle::Text(content, "LevelKind", "", UIStyle::kSmallSize, UIStyle::At({0.5f, 1.f}, {385.f, -kLevelFromTop}, {270.f, 70.f}));
  kind.node().AddComponent<LevelKindLabel>().label = &kind;
  // A deep notch on a short phone narrows the room above the invitation: the title shrinks into it.
  start.gameTitle->bestFit = true;
  start.gameTitle->minFontSize = UIStyle::kSmallSize;
  auto& titleFit = start.gameTitle->node().AddComponent<StartTitleFit>();
  titleFit.usualCentreFromTop = kTitleFromTop;
  titleFit.usualHeight = kTitleHeight;
  titleFit.bandTopFromTop = kLevelFromTop + kLevelHeight * 0.5f + board.levelLabel->outlineWidth;
  titleFit.bandBottomFromMiddle = kTapToPlayTop;

  // Hints of the other control schemes; this game's is none of them.
  start.tutoTapSwerve = Hint(content, "TutoTapSwerve", HudTexts::kSwerveHint, {0.f, 290.f}, {0.f, 440.f}, 0.f);
  start.tutoTapHold = Hint(content, "TutoTapHold", HudTexts::kHoldHint, {0.f, 290.f}, {0.f, 440.f}, 0.f);
  start.tutoTapSlide = Hint(content, "TutoTapSlide", HudTexts::kSlideHint, {0.f, 290.f}, {0.f, 440.f}, 0.f);

  plat::Label& timer = UIStyle::Text(content, "StartTimer", "", 240.f, UIStyle::At({0.5f, 0.5f}, {0.f, 250.f}, {700.f, 300.f}), UIStyle::kPlay);
  timer.node().SetActive(false);
  start.startTimerText = &timer;

  // The controls placed from the board: over the whole canvas, whatever the insets,
  // as the camera that shows the board takes no notice of them.
  plat::Node& boardFrame = plat::CreateRect(content, "BoardFrame", plat::Stretched());
  boardFrame.AddComponent<SafeAreaFitter>().mode = SafeAreaFitter::Mode::Canvas;

  plat::Node& playPop = PopWrapper(boardFrame, "PlayPop", UIStyle::At({0.5f, 0.5f}, {0.f, kPlayY}, {560.f, kPlayHeight}));
  board.buttonStart = &LocalizedButton(playPop, "ButtonStart", HudTexts::kPlay, plat::Stretched(), UIStyle::kPlay, 96.f);
  // On the button, so the invitation goes whenever the lesson takes the button away.
  plat::Label& tap = Localized(board.buttonStart->node(), "TapToPlay", HudTexts::kTapToPlay, 60.f,
                               UIStyle::At({0.5f, 1.f}, {0.f, kTapToPlayAbove}, {900.f, kTapToPlayHeight}));
  tap.node().SetActive(false);
  auto& blink = tap.node().AddComponent<UIIdleAnimation>();
  blink.textToBlink = &tap;
  blink.curve = plat::AnimationCurve::EaseInOut(0.f, 0.35f, 1.f, 1.f);
  start.tapToPlayMessage = &tap;

  plat::Node& leftPop = PopWrapper(boardFrame, "BuyLeftPop", UIStyle::At({0.2f, 0.5f}, {-8.f, kBuyRowY}, {300.f, 220.f}));
  plat::Node& straightPop = PopWrapper(boardFrame, "BuyStraightPop", UIStyle::At({0.5f, 0.5f}, {0.f, kBuyRowY}, {300.f, 220.f}));
  plat::Node& rightPop = PopWrapper(boardFrame, "BuyRightPop", UIStyle::At({0.8f, 0.5f}, {8.f, kBuyRowY}, {300.f, 220.f}));
  board.buttonBuyLeft = &BuyButton(leftPop, "ButtonBuyLeft", EnumUnitType::DiagLeft, "\u2196", kLeftColor, board.priceLeft);
  board.buttonBuyStraight = &BuyButton(straightPop, "ButtonBuyStraight", EnumUnitType::Straight, "\u2191", kStraightColor, board.priceStraight);
  board.buttonBuyRight = &BuyButton(rightPop, "ButtonBuyRight", EnumUnitType::DiagRight, "\u2197", kRightColor, board.priceRight);

  // The board's lesson hints point at the control they teach.
  board.tutoTapStart = Hint(boardFrame, "TutoTapStart", -1, {140.f, kPlayY - 170.f}, {}, 0.f);
  board.tutoTapBuyDiagRight = Hint(boardFrame, "TutoTapBuyDiagRight", HudTexts::kBuyHint, {332.f, kBuyRowY + 200.f}, {0.f, kHintCaptionY}, 180.f);
  board.tutoTapBuyStraight = Hint(boardFrame, "TutoTapBuyStraight", HudTexts::kBuyHint, {0.f, kBuyRowY + 200.f}, {0.f, kHintCaptionY}, 180.f);
  board.tutoMerge = Hint(boardFrame, "TutoMerge", HudTexts::kMergeHint, {0.f, -300.f}, {0.f, 250.f}, 0.f);
  // The merge lesson's hand drags from the unit to pick up onto its twin.
  board.tutoMerge->Find("Hand")->AddComponent<MergeDragHint>();

  plat::Button& gear = UIStyle::Button(content, "ButtonSettings", UIStyle::At({1.f, 1.f}, {-110.f, -110.f}, {150.f, 150.f}), UIStyle::kPill);
  plat::Label& glyph = UIStyle::Text(gear.node(), "Gear", "\u2699", 100.f, plat::Stretched(10.f, 10.f, 10.f, 14.f));
  glyph.outlineWidth = 0.f;
  out.settingsButton = &gear;

  start.bouncyButtons = {&playPop, &leftPop, &straightPop, &rightPop, &gear.node()};
  return start;
}

}  // namespace Quenvo::layout
