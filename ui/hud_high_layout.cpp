// The upper HUD: the level bar (or the world's step pins) at the top of the
// screen, under the wallet and the gear of the start screen, and during a run
// (when those are gone) in the top row itself, so that the whole pit, far
// wall and enemies included, stays in sight below it. The dig meter takes the
// place of the buy buttons during the run. And the sticks.
#include <string>

#include "platform/core/node.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/joystick/joystick.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "ui/level_progression_step.h"
#include "ui/screen_builders.h"
#include "ui/screen_hud_high.h"
#include "ui/ui_style.h"

namespace Quenvo::layout {
namespace {

// The bar is 130 high and placed by its centre, so at rest it covers 225 to 355 below the top,
// clear of the wallet, which ends at 170.
constexpr float kBarY = -290.f;  // from the top, under the wallet's row
// The bar's centre goes from -290 to -130, and half its height above that is 65 below the top. The
// pins' centre goes from -310 to -150; their caption sits 58 higher, at -92, and half its height
// of 70 leaves 57. Moving either widget or the caption changes the headroom below.
constexpr float kRunRise = 160.f;  // how far the widgets rise into that row during a run
// What is left above them then: the bar's top 65 below the safe area's top, the
// step pins' world caption 57; a notch's inset is taken back from that, up to the caption.
constexpr float kRunHeadroom = 57.f;
// Sets both the number of pins and the width of the line they stand on.
constexpr int kPins = 10;

// The shape is a circle, so callers give a square placement. A disc never takes touches; they go
// on to whatever lies under it.
plat::UIImage& Disc(plat::Node& parent, const std::string& name, const plat::RectSpec& placement, glm::vec4 color) {
  plat::UIImage& disc = plat::CreateImage(parent, name, placement, color);
  disc.shape = plat::ImageShape::Circle;
  disc.outlineColor = UIStyle::kInk;
  disc.outlineWidth = 7.f;
  disc.raycastTarget = false;
  return disc;
}

// A rounded, outlined track with a fill that grows from the left, empty at
// first: the level bar's and the dig meter's.
struct Track {
  // References to the images in the node tree, so a Track returned by value still gives the caller
  // the live widgets.
  plat::UIImage& track;
  plat::UIImage& fill;
};
Track FilledTrack(plat::Node& parent, const plat::RectSpec& at) {
  plat::UIImage& track = plat::CreateImage(parent, "Track", at, UIStyle::kTrack);
  track.shape = plat::ImageShape::RoundedRectangle;
  // Half the height makes the ends half circles: 23 for the level bar's 46.
  track.cornerRadius = at.size.y * 0.5f;
  track.outlineColor = UIStyle::kInk;
  track.outlineWidth = 5.f;
  track.raycastTarget = false;
  plat::UIImage& fill = plat::CreateImage(track.node(), "Fill", plat::Stretched(7.f, 7.f, 7.f, 7.f), UIStyle::kFill);
  fill.shape = plat::ImageShape::RoundedRectangle;
  // The fill is inset by 7 on each side, so its radius shrinks by as much: 46 - 14 = 32 high, and
  // 23 - 7 = 16 is again half of it. Change the inset in both places.
  fill.cornerRadius = at.size.y * 0.5f - 7.f;
  fill.fillMethod = plat::FillMethod::Horizontal;
  fill.fillAmount = 0.f;
  fill.raycastTarget = false;
  return {track, fill};
}

void Bar(plat::Node& content, ProgressionBar& bar) {
  plat::Node& root = plat::CreateRect(content, "ProgressBar", UIStyle::At({0.5f, 1.f}, {0.f, kBarY}, {720.f, 130.f}));
  auto [track, fill] = FilledTrack(root, UIStyle::At({0.5f, 0.5f}, {0.f, 0.f}, {500.f, 46.f}));
  // Start and End are bare marker nodes 12 inside the track's ends, 476 apart on a width of 500.
  // The head below is a child of the same track and begins exactly on Start.
  plat::Node& start = plat::CreateRect(track.node(), "Start", UIStyle::At({0.f, 0.5f}, {12.f, 0.f}, {2.f, 2.f}));
  plat::Node& end = plat::CreateRect(track.node(), "End", UIStyle::At({1.f, 0.5f}, {-12.f, 0.f}, {2.f, 2.f}));
  plat::UIImage& head = Disc(track.node(), "PlayerHead", UIStyle::At({0.f, 0.5f}, {12.f, 0.f}, {62.f, 62.f}), UIStyle::kWhite);

  // The level discs fill the outer 130 units at either side of the 720 wide root. The track spans
  // 110 to 610, so each disc overlaps its end by 20 and no gap shows.
  plat::UIImage& current = Disc(root, "CurrentLevel", UIStyle::At({0.f, 0.5f}, {65.f, 0.f}, {130.f, 130.f}), UIStyle::kPlay);
  plat::UIImage& next = Disc(root, "NextLevel", UIStyle::At({1.f, 0.5f}, {-65.f, 0.f}, {130.f, 130.f}), UIStyle::kWhite);
  plat::Label& currentText = UIStyle::Text(current.node(), "Number", "1", 64.f, plat::Stretched(14.f, 14.f, 14.f, 14.f));
  plat::Label& nextText = UIStyle::Text(next.node(), "Number", "2", 64.f, plat::Stretched(14.f, 14.f, 14.f, 14.f), UIStyle::kInk);
  nextText.outlineWidth = 0.f;
  plat::Label& world = UIStyle::Text(root, "WorldText", "", UIStyle::kBodySize, UIStyle::At({0.5f, 0.5f}, {0.f, 0.f}, {440.f, 80.f}));
  // The caption shares its centre with the track, so it starts hidden.
  world.node().SetActive(false);

  bar.progressBar = &root;
  bar.currentLevel = &currentText;
  bar.nextLevel = &nextText;
  bar.worldText = &world;
  bar.progressBarImage = &fill;
  bar.playerHeadImage = &head;
  bar.startTransform = &start;
  bar.endTransform = &end;
}

LevelProgressionStep& Pin(plat::Node& line, int i) {
  // Pins are 70 apart, beginning half a step in: pin 0 is centred at 35 and pin 9 at 665 on the
  // 700 wide line. At 64 wide they leave 6 between neighbours.
  plat::Node& pinNode = plat::CreateRect(line, "Pin" + std::to_string(i),
                                         UIStyle::At({0.f, 0.5f}, {35.f + 70.f * static_cast<float>(i), 0.f}, {64.f, 64.f}));
  // The images hang on a child node, which the step gets as its parent, while the pin's own node
  // keeps the placement and the component.
  plat::Node& visual = plat::CreateRect(pinNode, "Visual", plat::Stretched());
  plat::UIImage& base = Disc(visual, "Base", plat::Stretched(), UIStyle::kWhite);
  plat::UIImage& currentLook = Disc(visual, "Current", plat::Stretched(12.f, 12.f, 12.f, 12.f), UIStyle::kPlay);
  currentLook.outlineWidth = 0.f;
  // Same inset as the current look, so the two cover the same 40 unit circle and the white base
  // shows as a rim around either.
  plat::UIImage& completeLook = Disc(visual, "Complete", plat::Stretched(12.f, 12.f, 12.f, 12.f), UIStyle::kFill);
  completeLook.outlineWidth = 0.f;
  // The badges sit on the pin's shoulder, below the world caption.
  plat::UIImage& boss = plat::CreateImage(visual, "Boss", UIStyle::At({1.f, 1.f}, {-6.f, -6.f}, {40.f, 40.f}), UIStyle::kDanger);
  boss.shape = plat::ImageShape::Star;
  boss.raycastTarget = false;
  // The bonus star takes the very place of the boss star; with both active one would hide the
  // other.
  plat::UIImage& bonus = plat::CreateImage(visual, "Bonus", UIStyle::At({1.f, 1.f}, {-6.f, -6.f}, {40.f, 40.f}), UIStyle::kCoin);
  bonus.shape = plat::ImageShape::Star;
  bonus.raycastTarget = false;

  auto& pin = pinNode.AddComponent<LevelProgressionStep>();
  pin.parent = &visual;
  pin.levelStepImage = &base;
  pin.levelStepCurrentLvlImage = &currentLook;
  pin.levelStepCompleteLvlImage = &completeLook;
  pin.bossPinObject = &boss.node();
  pin.bonusPinObject = &bonus.node();
  // The starting state is set only after the wiring above, once the step has its images and
  // badges.
  pin.DoEmpty();
  pin.SetNonePin();
  return pin;
}

void Steps(plat::Node& content, ProgressionSteps& steps) {
  plat::Node& root = plat::CreateRect(content, "ProgressSteps", UIStyle::At({0.5f, 1.f}, {0.f, kBarY - 20.f}, {960.f, 200.f}));
  // The steps start hidden while the level bar's root is left active, since both use the same part
  // of the screen.
  root.SetActive(false);
  // The x given is the anchor and also picks the side: 0 shifts the picture 60 to the right, 1
  // shifts it 60 to the left, so both stay inside the root.
  const auto picture = [&root](const char* name, float x) -> plat::UIImage& {
    plat::UIImage& image = plat::CreateImage(root, name, UIStyle::At({x, 0.5f}, {x < 0.5f ? 60.f : -60.f, -10.f}, {110.f, 110.f}));
    image.shape = plat::ImageShape::Circle;
    image.outlineColor = UIStyle::kInk;
    image.outlineWidth = 7.f;
    image.raycastTarget = false;
    return image;
  };
  plat::UIImage& currentPicture = picture("CurrentEnvironment", 0.f);
  plat::UIImage& nextPicture = picture("NextEnvironment", 1.f);
  // The 70 here must match the pin spacing in Pin. Ten pins make 700, which starts at 130 in the
  // 960 wide root, 15 past the picture that ends at 115; an eleventh would push the line under the
  // pictures.
  plat::UIImage& line = plat::CreateImage(root, "Line", UIStyle::At({0.5f, 0.5f}, {0.f, -20.f}, {70.f * kPins, 16.f}), UIStyle::kTrack);
  line.shape = plat::ImageShape::RoundedRectangle;
  line.cornerRadius = 8.f;
  line.raycastTarget = false;
  plat::Label& world = UIStyle::Text(root, "WorldText", "", UIStyle::kBodySize, UIStyle::At({0.5f, 0.5f}, {0.f, 58.f}, {600.f, 70.f}));

  steps.progressStep = &root;
  steps.currentEnvironmentImage = &currentPicture;
  steps.nextEnvironmentImage = &nextPicture;
  steps.worldText = &world;
  steps.lineTransform = &line.rectTransform();
  // Pins are added from left to right, so an index in the list is also a position on the line.
  for (int i = 0; i < kPins; ++i) steps.stepLevelList.push_back(&Pin(line.node(), i));
}

// The hand slides left and right under the ring, as a finger steering the stick.
plat::AnimatorControllerPtr HandController() {
  // Made once, on the first call, and shared by every hand built later.
  static const plat::AnimatorControllerPtr controller = [] {
    auto clip = std::make_shared<plat::AnimationClip>("HandSwerve", true);
    // The first and last keys are equal, so a repeat begins without a jump. They also match the
    // place Stick gives the hand, so it does not leap when the animation starts.
    clip->Position("", {{0.f, {-90.f, -70.f, 0.f}}, {0.8f, {90.f, -70.f, 0.f}}, {1.6f, {-90.f, -70.f, 0.f}}},
                   plat::Interpolation::Smooth);
    auto c = std::make_shared<plat::AnimatorController>();
    c->State("Swerve", clip);
    return plat::AnimatorControllerPtr(c);
  }();
  return controller;
}

void Stick(plat::Node& content, VirtualStick& stick) {
  plat::Node& root = plat::CreateRect(content, "VirtualStick", plat::Stretched());
  root.SetActive(false);
  // On the root, the group covers ring, knob and hand together, which is why none of them turns
  // off its own raycastTarget.
  auto& group = root.AddComponent<plat::CanvasGroup>();
  group.blocksRaycasts = false;  // the stick follows the finger; it never takes the touch
  group.alpha = VirtualStick::kRestOpacity;
  // Anchored to the lower left corner, so the position is a plain distance from there; 540 is the
  // middle of a canvas 1080 wide.
  plat::UIImage& ring = plat::CreateImage(root, "Ring", UIStyle::At({0.f, 0.f}, {540.f, 528.f}, {300.f, 300.f}), glm::vec4(1.f, 1.f, 1.f, 0.9f));
  ring.shape = plat::ImageShape::Ring;
  ring.ringThickness = 18.f;
  plat::UIImage& knob = plat::CreateImage(ring.node(), "Knob", UIStyle::At({0.5f, 0.5f}, {0.f, 0.f}, {130.f, 130.f}), UIStyle::kWhite);
  knob.shape = plat::ImageShape::Circle;
  knob.outlineColor = UIStyle::kInk;
  knob.outlineWidth = 6.f;
  plat::UIImage& hand = plat::CreateImage(ring.node(), "HandTuto", UIStyle::At({0.5f, 0.5f}, {-90.f, -70.f}, {170.f, 170.f}), UIStyle::kWhite);
  hand.shape = plat::ImageShape::HandPointer;
  hand.outlineColor = UIStyle::kInk;
  hand.outlineWidth = 6.f;
  auto& animator = hand.node().AddComponent<plat::Animator>();
  animator.controller = HandController();
  // The animator and the hand's node are both off at first, so showing the moving hand takes
  // switching on both.
  animator.SetEnabled(false);
  hand.node().SetActive(false);

  stick.virtualStick = &root;
  stick.virtualStickTransform = &ring.rectTransform();
  stick.canvasGroup = &group;
  stick.stickTransform = &knob.rectTransform();
  stick.animator = &animator;
  stick.handTuto = &hand.node();
}

plat::Joystick& Joystick(plat::Node& parent, const char* name, float x) {
  // As with the pictures, x is the anchor and picks the side. With a radius of 160, an offset of
  // 230 leaves 70 to the screen's side and 70 above the banner's height.
  plat::UIImage& base = plat::CreateImage(parent, name, UIStyle::At({x, 0.f}, {x < 0.5f ? 230.f : -230.f, UIStyle::kBannerHeight + 230.f},
                                                                     {320.f, 320.f}), glm::vec4(1.f, 1.f, 1.f, 0.35f));
  base.shape = plat::ImageShape::Circle;
  plat::UIImage& knob = plat::CreateImage(base.node(), "Knob", UIStyle::At({0.5f, 0.5f}, {0.f, 0.f}, {130.f, 130.f}), UIStyle::kWhite);
  knob.shape = plat::ImageShape::Circle;
  // The stick component sits on the base, so a touch that lands on the knob has to reach the base.
  knob.raycastTarget = false;
  auto& stick = base.node().AddComponent<plat::Joystick>();
  stick.handle = &knob.rectTransform();
  return stick;
}

void TwinSticks(plat::Node& content, FpsTwinSticks& sticks) {
  plat::Node& root = plat::CreateRect(content, "FpsTwinSticks", plat::Stretched());
  // Hidden until EnableTwinSticks activates this parent.
  root.SetActive(false);
  sticks.fpsTwinSticksParent = &root;
  sticks.joystickL = &Joystick(root, "JoystickLeft", 0.f);
  sticks.joystickR = &Joystick(root, "JoystickRight", 1.f);
}

void Meter(plat::Node& content, DigMeter& meter) {
  // In the 150 high root the text takes the top 70 and the notch the bottom 68, which leaves 12
  // between them.
  plat::Node& root = plat::CreateRect(content, "DigMeter", UIStyle::At({0.5f, 0.5f}, {0.f, -660.f}, {900.f, 150.f}));
  root.SetActive(false);
  plat::Label& dug = UIStyle::Text(root, "Dug", "", UIStyle::kBodySize, UIStyle::At({0.5f, 1.f}, {0.f, -35.f}, {700.f, 70.f}));
  auto [track, fill] = FilledTrack(root, UIStyle::At({0.5f, 0.f}, {0.f, 34.f}, {760.f, 44.f}));
  // The needed share: a bright notch standing out above and below the track.
  plat::UIImage& mark = plat::CreateImage(track.node(), "Needed", UIStyle::At({0.5f, 0.5f}, {0.f, 0.f}, {14.f, 68.f}), UIStyle::kWhite);
  mark.outlineColor = UIStyle::kInk;
  mark.outlineWidth = 4.f;
  mark.raycastTarget = false;

  meter.root = &root;
  meter.fill = &fill;
  meter.mark = &mark.rectTransform();
  // Init reads the track's width from here when it places the notch.
  meter.track = &track.rectTransform();
  meter.dugText = &dug;
}

}  // namespace

ScreenHUDHigh& HudHigh(plat::Node& canvas, const ScreensAssets& assets) {
  plat::Node& screen = ScreenNode(canvas, "HUDHigh");
  plat::Node& content = Content(screen);
  // The component comes before the widgets, since the helpers below fill its members in place.
  auto& hud = screen.AddComponent<ScreenHUDHigh>();
  hud.screenName = "HUDHigh";
  hud.gameSettings = assets.gameSettings;
  Stick(content, hud.virtualStick);
  // Bar and steps share this parent so that moving one node lifts both for a run. The stick, the
  // dig meter and the twin sticks hang on the content itself and keep their places.
  plat::Node& progress = plat::CreateRect(content, "Progress", plat::Stretched());
  Bar(progress, hud.progressionBar);
  Steps(progress, hud.progressionSteps);
  hud.progressPlacement = progress.GetComponent<plat::RectTransform>();
  hud.runRise = kRunRise;
  hud.runHeadroom = kRunHeadroom;
  Meter(content, hud.digMeter);
  TwinSticks(content, hud.fpsTwinSticks);
  return hud;
}

}  // namespace Quenvo::layout
