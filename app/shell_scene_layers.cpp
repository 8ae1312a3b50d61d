/*
 * Assembles the pictures behind the interface windows: the wallet, menu and in-game layers, the
 * loading screens, the splash, the loader cover, the level backdrops and the confetti template.
 * Each builder creates nodes under a canvas, adds graphics with the shellui helpers, then wires
 * components by pointer or reference. The layers start listening to data values that belong to the
 * ShellContent passed in, so that content must outlive the interface. Stacking across canvases
 * comes from their sorting order: splash and level use 0, the loader cover 1000. The confetti is
 * only registered here, and its nodes are made when the template is run.
 */
#include <cmath>

#include "app/shell_scene_ui.h"
#include "app/shell_scene_views.h"
#include "platform/core/engine.h"
#include "platform/gui/canvas_group.h"
#include "platform/publisher/data_value_label.h"
#include "platform/publisher/touch_area.h"
#include "platform/tween/tweens.h"
#include "shell/confetti_burst.h"
#include "shell/iris_cover.h"
#include "shell/loader_canvas.h"
#include "shell/menu_state_behaviour.h"
#include "shell/shell_layers.h"

namespace shellviews {
namespace {

using namespace shellui;

// Backdrop colour behind the ground of a level.
const glm::vec4 kSky{0.49f, 0.78f, 0.89f, 1.f};
// Shared by the splash background and the loader cover, so uncovering the splash shows no jump in
// colour.
const glm::vec4 kSplash{0.96f, 0.66f, 0.22f, 1.f};

// Stretches a layer over the whole root and gives its InterfaceNode the same id as the node's
// name. `visible` is only the starting state; of the three layers, the wallet alone starts shown.
plat::Node& Layer(plat::Scene& s, plat::Node& root, const char* id, bool visible) {
  plat::Node& n = Fill(s, id, root);
  n.AddComponent<plat::InterfaceNode>().id = id;
  n.SetActive(visible);
  return n;
}

// Puts the value display on the label's own node and keeps raw pointers to both the label and the
// value, so neither may go away first. The level labels pass an offset of 1 because the index
// counts from zero: index 0 goes with the placeholder "LEVEL 1".
plat::DataValueLabel& ShowValue(plat::Label& label, plat::IntDataValue* value, const char* prefix, int offset) {
  auto& v = label.node().AddComponent<plat::DataValueLabel>();
  v.SetEnabled(false);  // enabled again once wired, so that it starts listening
  v.label = &label;
  v.prefix = prefix;
  v.offset = offset;
  v.value = value;
  v.SetEnabled(true);
  return v;
}

// Swings the node's scale to `to` and back without end. `seconds` is one leg, so a full beat takes
// twice that: 0.6 gives a cycle of 1.2 seconds.
void Pulse(plat::Node& n, float to, float seconds) {
  plat::Tweens::Scale(n, to, seconds).SetLoops(-1, plat::LoopType::Yoyo).SetEase(plat::Ease::InOutSine).SetUpdate(true);
}

// The pill hangs from the top right corner. Its centre is 220 units in and it is 360 wide, which
// leaves a margin of 40 at the right edge.
void BuildWallet(plat::Scene& s, plat::Node& root, const ShellContent& content) {
  plat::Node& wallet = Layer(s, root, ShellLayers::WALLET, true);
  plat::Node& pill = Box(s, "Pill", wallet, {1.f, 1.f}, {360.f, 120.f}, {-220.f, -110.f});
  auto& face = Image(pill, glm::vec4(0.f, 0.f, 0.f, 0.35f), plat::ImageShape::RoundedRectangle);
  face.cornerRadius = 60.f;
  // The wallet lies over the other layers, so its pill and coin are kept out of hit testing.
  face.raycastTarget = false;
  Image(Box(s, "Coin", pill, {0.f, 0.5f}, {100.f, 100.f}, {60.f, 0.f}), Palette::kGold, plat::ImageShape::Coin)
      .raycastTarget = false;
  // The coin covers 10 to 110 units from the pill's left edge. The label is 220 wide and centred
  // at 220, so it starts at 110, just where the coin ends.
  plat::Label& money = Text(s, "Money", pill, {0.5f, 0.5f}, {220.f, 90.f}, {40.f, 0.f}, "0", 64.f, Palette::kWhite);
  ShowValue(money, content.money, "", 0);
}

// Takes `ui` because the two bottom buttons forward their clicks to it. They hold it by reference,
// which works because it is a component of the canvas these buttons sit under.
void BuildMenu(plat::Scene& s, plat::Node& root, SkeletonGameUI& ui, const ShellContent& content) {
  plat::Node& menu = Layer(s, root, ShellLayers::MENU, false);
  plat::Label& title = Text(s, "Title", menu, {0.5f, 1.f}, {1000.f, 260.f}, {0.f, -430.f}, "BURROWERS", 190.f,
                            Palette::kWhite);
  title.outlineColor = Palette::kDeepEarth;
  title.outlineWidth = 12.f;
  plat::Label& level = Text(s, "Level", menu, {0.5f, 1.f}, {700.f, 120.f}, {0.f, -620.f}, "LEVEL 1", 80.f,
                            Palette::kCream);
  level.outlineColor = Palette::kDeepEarth;
  level.outlineWidth = 6.f;
  ShowValue(level, content.publisher.FindDataValue("CurrentLevelIndex"), "LEVEL ", 1);

  // The tap-to-play area: everything between the title and the bottom buttons.
  plat::Node& area = Box(s, MenuStateBehaviour::MENU_TOUCH_AREA_ID, menu, {0.5f, 0.5f}, {1080.f, 900.f}, {0.f, -120.f});
  // The same constant names the node and identifies the touch area, so the menu state and this
  // layout agree on it without a second string.
  area.AddComponent<plat::TouchArea>().id = MenuStateBehaviour::MENU_TOUCH_AREA_ID;
  // Fully transparent: it draws nothing, but gives the area a graphic across its whole rectangle.
  // Its lower edge is at 390 in the 1920 layout, clear of the buttons, which end at 265.
  Image(area, glm::vec4(1.f, 1.f, 1.f, 0.f));
  plat::Label& tap = Text(s, "TapToPlay", area, {0.5f, 0.5f}, {900.f, 140.f}, {0.f, 40.f}, "TAP TO PLAY", 110.f,
                          Palette::kWhite);
  tap.outlineColor = Palette::kDeepEarth;
  tap.outlineWidth = 8.f;
  Pulse(tap.node(), 1.08f, 0.6f);
  plat::Node& hand = Box(s, "Hand", area, {0.5f, 0.5f}, {170.f, 200.f}, {120.f, -180.f});
  auto& handImage = Image(hand, Palette::kWhite, plat::ImageShape::HandPointer);
  handImage.outlineColor = Palette::kInk;
  handImage.outlineWidth = 6.f;
  // The hand is decoration on top of the touch area and must not catch the tap meant for it.
  handImage.raycastTarget = false;
  // A cycle of 0.9 seconds against the caption's 1.2, so the two do not beat in step.
  Pulse(hand, 0.85f, 0.45f);

  plat::Button& shop = CaptionButton(s, "ShopButton", menu, {0.f, 0.f}, {400.f, 170.f}, {250.f, 180.f}, "SHOP",
                                     Palette::kOrange, 76.f);
  shop.onClick.Subscribe(&ui, [&ui] { ui.ShopButtonClicked(); });
  plat::Button& options = CaptionButton(s, "OptionsButton", menu, {1.f, 0.f}, {400.f, 170.f}, {-250.f, 180.f},
                                        "OPTIONS", Palette::kBlue, 76.f);
  options.onClick.Subscribe(&ui, [&ui] { ui.OptionsButtonClicked(); });
}

// The in-game mini-task: a card with the task and one button per outcome.
void BuildGameplay(plat::Scene& s, plat::Node& root, const ShellContent& content) {
  plat::Node& layer = Layer(s, root, ShellLayers::GAMEPLAY, false);
  plat::Label& level = Text(s, "Level", layer, {0.f, 1.f}, {440.f, 110.f}, {250.f, -110.f}, "LEVEL 1", 72.f,
                            Palette::kWhite);
  level.outlineColor = Palette::kDeepEarth;
  level.outlineWidth = 6.f;
  ShowValue(level, content.publisher.FindDataValue("CurrentLevelIndex"), "LEVEL ", 1);

  plat::Node& card = Box(s, "TaskCard", layer, {0.5f, 1.f}, {940.f, 380.f}, {0.f, -420.f});
  auto& face = Image(card, Palette::kCream, plat::ImageShape::RoundedRectangle);
  face.cornerRadius = 50.f;
  face.outlineColor = Palette::kEarth;
  face.outlineWidth = 8.f;
  face.raycastTarget = false;
  Text(s, "Title", card, {0.5f, 1.f}, {860.f, 120.f}, {0.f, -90.f}, content.gameplay.title, 84.f, Palette::kEarth);
  plat::Label& task = Text(s, "Task", card, {0.5f, 0.f}, {860.f, 200.f}, {0.f, 120.f}, content.gameplay.task, 54.f,
                           Palette::kInk, false);
  task.wrap = true;

  // The dig: a tunnel winding down to the gem.
  plat::Node& dig = Box(s, "Dig", layer, {0.5f, 0.5f}, {700.f, 600.f}, {0.f, -160.f});
  // Centres relative to the middle of the dig. Neighbours are about 108 to 122 units apart, less
  // than the circles' 150 diameter, so they overlap and read as one tunnel. Keep new points closer
  // than that.
  const glm::vec2 tunnel[] = {{-260, 240}, {-170, 170}, {-60, 130}, {40, 60}, {110, -30}, {150, -130}};
  for (const glm::vec2 p : tunnel)
    Image(Box(s, "Tunnel", dig, {0.5f, 0.5f}, {150.f, 150.f}, p), glm::vec4(0.20f, 0.12f, 0.07f, 1.f),
          plat::ImageShape::Circle)
        .raycastTarget = false;
  plat::Node& gem = Box(s, "Gem", dig, {0.5f, 0.5f}, {170.f, 170.f}, {210.f, -220.f});
  auto& gemImage = Image(gem, glm::vec4(0.35f, 0.85f, 0.95f, 1.f), plat::ImageShape::Star);
  gemImage.outlineColor = glm::vec4(0.10f, 0.40f, 0.60f, 1.f);
  gemImage.outlineWidth = 8.f;
  gemImage.raycastTarget = false;
  Pulse(gem, 1.12f, 0.5f);

  const auto& buttons = content.gameplay.buttons;
  const float width = 440.f, gap = 60.f;
  // Width of the whole row, gaps included, used to centre it. Two buttons take 2 * 440 + 60 = 940,
  // which puts their centres at -250 and 250. Three would take 1440, wider than the 1080 layout.
  // With no buttons the unsigned subtraction wraps, but the loop does not run and the total goes
  // unused.
  const float total = static_cast<float>(buttons.size()) * width + static_cast<float>(buttons.size() - 1) * gap;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const float x = -total * 0.5f + width * 0.5f + static_cast<float>(i) * (width + gap);
    plat::Button& b = CaptionButton(s, buttons[i].id, layer, {0.5f, 0.f}, {width, 190.f}, {x, 220.f}, buttons[i].text,
                                    buttons[i].colour, 90.f);
    // The id from the content serves as both node name and touch area id. No click handler is
    // attached here, so the id is the link to the outcome.
    b.node().AddComponent<plat::TouchArea>().id = buttons[i].id;
  }
}

}  // namespace

// The SkeletonGameUI component is added first because the menu's buttons need a reference to it.
// The wallet is built last, as the last sibling, so that it lies over the menu and in-game layers.
SkeletonGameUI& BuildInterface(plat::Scene& s, plat::Node& canvas, const ShellContent& content) {
  auto& ui = canvas.AddComponent<SkeletonGameUI>();
  BuildGameplay(s, canvas, content);
  BuildMenu(s, canvas, ui, content);
  BuildWallet(s, canvas, content);
  return ui;
}

// Builds one loading screen, left inactive at the end. The mask and the ring are equal 600 unit
// squares with the same centre, and the IrisCover ties them to the fading content. Both the screen
// and the iris point at the same mask, so a change of its size must be matched in the ring.
DefaultLoadingScreen& BuildLoadingScreen(plat::Scene& s, plat::Node& parent, const std::string& name,
                                         const LoadingScreenLook& look) {
  plat::Node& root = Fill(s, name, parent);
  plat::Node& mask = Box(s, "Mask", root, {0.5f, 0.5f}, {600.f, 600.f});
  plat::Node& ring = Box(s, "Cover", root, {0.5f, 0.5f}, {600.f, 600.f});
  auto& ringImage = Image(ring, look.cover, plat::ImageShape::Ring);
  plat::Node& content = Fill(s, "Content", root);
  auto& group = content.AddComponent<plat::CanvasGroup>();
  // The title, subtitle and spinner let touches through; the ring's image keeps its own default.
  group.blocksRaycasts = false;
  plat::Label& title = Text(s, "Title", content, {0.5f, 0.5f}, {1000.f, 240.f}, {0.f, 120.f}, look.title, 170.f,
                            Palette::kWhite);
  title.outlineColor = Palette::kDeepEarth;
  title.outlineWidth = 10.f;
  Text(s, "Subtitle", content, {0.5f, 0.5f}, {900.f, 110.f}, {0.f, -60.f}, look.subtitle, 64.f, Palette::kCream);
  plat::Node& spinner = Box(s, "Spinner", content, {0.5f, 0.5f}, {150.f, 150.f}, {0.f, -260.f});
  auto& spin = Image(spinner, Palette::kGold, plat::ImageShape::Ring);
  spin.ringThickness = 22.f;
  spin.fillMethod = plat::FillMethod::Radial360;
  // Leaves a gap of 30 percent, or 108 degrees, in the ring. A closed ring would look still while
  // turning.
  spin.fillAmount = 0.7f;
  // One full turn a second, forever. FastBeyond360 keeps the 360 degrees from being shortened to
  // no turn at all, and the linear ease hides the seam between loops.
  plat::Tweens::Rotate(spinner, {0.f, 0.f, -360.f}, 1.f, plat::RotateMode::FastBeyond360)
      .SetRelative()
      .SetLoops(-1)
      .SetEase(plat::Ease::Linear)
      .SetUpdate(true);

  auto& screen = root.AddComponent<DefaultLoadingScreen>();
  screen.mask = mask.GetComponent<plat::RectTransform>();
  screen.animationTime = look.animationTime;
  auto& iris = root.AddComponent<IrisCover>();
  iris.mask = screen.mask;
  iris.ring = &ringImage;
  iris.content = &group;
  // The mask gets its widest scale before Fit runs, and Fit needs the mask, ring and content
  // pointers set above. Keep this order, with hiding the root as the last step.
  mask.SetLocalScale(glm::vec3(screen.maxScale));
  iris.Fit();
  root.SetActive(false);
  return screen;
}

// The canvas has no parent, so it stands outside the framework node that is kept across level
// loads. Order 0 puts it under the interface, windows and loading screens.
void BuildSplashView(plat::Scene& s, const std::string& companyName, const std::string& gameName) {
  plat::Node& canvas = CanvasRoot(s, "SplashCanvas", nullptr, 0);
  Image(Fill(s, "Background", canvas), kSplash).raycastTarget = false;
  plat::Node& badge = Box(s, "Badge", canvas, {0.5f, 0.5f}, {420.f, 420.f}, {0.f, 260.f});
  auto& disc = Image(badge, Palette::kCream, plat::ImageShape::Circle);
  disc.outlineColor = Palette::kEarth;
  disc.outlineWidth = 16.f;
  Image(Box(s, "Shovel", badge, {0.5f, 0.5f}, {200.f, 200.f}), Palette::kEarth, plat::ImageShape::Star);
  Text(s, "Company", canvas, {0.5f, 0.5f}, {900.f, 100.f}, {0.f, -60.f}, companyName, 64.f, Palette::kDeepEarth);
  Text(s, "Presents", canvas, {0.5f, 0.5f}, {900.f, 80.f}, {0.f, -140.f}, "presents", 48.f, Palette::kDeepEarth,
       false);
  plat::Label& name = Text(s, "Game", canvas, {0.5f, 0.5f}, {1000.f, 220.f}, {0.f, -300.f}, gameName, 160.f,
                           Palette::kWhite);
  name.outlineColor = Palette::kDeepEarth;
  name.outlineWidth = 10.f;
}

// Order 1000 is above every other canvas of the shell, the highest of which is 50. Unlike the
// backdrops, the cover keeps its default raycast setting.
plat::Node& BuildLoaderCanvas(plat::Scene& s) {
  plat::Node& canvas = CanvasRoot(s, "LoaderCanvas", nullptr, 1000);
  Image(Fill(s, "Cover", canvas), kSplash);
  canvas.AddComponent<LoaderCanvas>();
  return canvas;
}

// `index` counts from zero, and the caller passes 0 when there is no current level. The tint
// repeats after six levels, so index 6 looks like index 0.
void BuildLevelView(plat::Scene& s, int index) {
  plat::Node& canvas = CanvasRoot(s, "LevelCanvas", nullptr, 0);
  // Each level digs a different ground: the earth's tint turns with the level.
  const float t = static_cast<float>(index % 6) / 6.f;
  // Red and green swing around the base earth colour while blue stays fixed. Index 0 gives red
  // 0.60 and green 0.29; index 3 is half a turn on, with red 0.30 and green again about 0.29.
  const glm::vec4 earth(0.45f + 0.15f * std::cos(6.283f * t), 0.29f + 0.08f * std::sin(6.283f * t), 0.17f, 1.f);
  Image(Fill(s, "Sky", canvas), kSky).raycastTarget = false;
  // Raised by half its height of 1250, so its lower edge meets the bottom of the canvas. The 4000
  // width leaves room for screens wider than the reference layout.
  plat::Node& ground = Box(s, "Ground", canvas, {0.5f, 0.f}, {4000.f, 1250.f}, {0.f, 625.f});
  Image(ground, earth).raycastTarget = false;
  for (int i = 0; i < 3; ++i) {
    plat::Node& band = Box(s, "Band", ground, {0.5f, 0.f}, {4000.f, 90.f}, {0.f, 260.f + i * 330.f});
    Image(band, glm::vec4(glm::vec3(earth) * 0.82f, 1.f)).raycastTarget = false;
  }
  Image(Box(s, "Grass", ground, {0.5f, 1.f}, {4000.f, 70.f}, {0.f, -35.f}), Palette::kGreen).raycastTarget = false;
  // Measured from the ground's top edge, so a more negative y is deeper. Stay above -1250 or a
  // rock leaves the ground.
  const glm::vec2 rocks[] = {{-380, -300}, {300, -520}, {-120, -760}, {420, -150}, {-430, -980}};
  for (const glm::vec2 p : rocks)
    Image(Box(s, "Rock", ground, {0.5f, 1.f}, {120.f, 90.f}, p), glm::vec4(0.62f, 0.58f, 0.55f, 1.f),
          plat::ImageShape::RoundedRectangle)
        .raycastTarget = false;
  plat::Node& sun = Box(s, "Sun", canvas, {1.f, 1.f}, {260.f, 260.f}, {-200.f, -300.f});
  Image(sun, glm::vec4(1.f, 0.92f, 0.55f, 1.f), plat::ImageShape::Circle).raycastTarget = false;
}

// Must run before anything spawns the template by name. The lambda captures nothing, so it can be
// run later, for any scene.
void RegisterConfettiTemplate(plat::Engine& engine) {
  engine.templates().Register(kConfettiTemplate, [](plat::Scene& s, plat::Node* parent) -> plat::Node& {
    plat::Node& root = s.CreateNode(kConfettiTemplate, parent);
    root.AddComponent<plat::RectTransform>().SetSizeDelta({0.f, 0.f});
    // The same 1.4 seconds as the burst's duration below. Change both together, or pieces are cut
    // off or linger.
    root.AddComponent<plat::Poolable>().lifetime = 1.4f;
    auto& burst = root.AddComponent<ConfettiBurst>();
    const glm::vec4 colours[] = {Palette::kGold, Palette::kRed, Palette::kGreen, Palette::kBlue, Palette::kOrange,
                                 glm::vec4(0.90f, 0.42f, 0.69f, 1.f)};
    for (int i = 0; i < 30; ++i) {
      plat::Node& piece = Box(s, "Piece", root, {0.5f, 0.5f}, {34.f, 20.f});
      // Since 6 is a multiple of 3, shape and colour are tied: gold and blue pieces are always
      // circles, the other four colours always rectangles. That makes 10 circles and 20
      // rectangles.
      auto& img = Image(piece, colours[i % 6], i % 3 == 0 ? plat::ImageShape::Circle : plat::ImageShape::Rectangle);
      img.raycastTarget = false;
      // Raw pointers to images on the root's own children, so the burst and its pieces share one
      // lifetime.
      burst.pieces.push_back(&img);
    }
    burst.duration = 1.4f;
    return root;
  });
}

}  // namespace shellviews
