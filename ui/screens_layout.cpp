/*
 * Builds the whole tree of UI nodes in code and then ties it to the board. BuildScreens makes one
 * canvas, calls a layout function for each screen and collects the results in a Screens struct,
 * which some builders also read: the start screen stores its gear button there, and the settings
 * screen later subscribes to it. Screen roots are created inactive and switched on together at the
 * end, once the references between them are set. WireBoard comes after that, because it
 * dereferences the buttons and labels that BuildScreens stored.
 */
#include "ui/screens_layout.h"

#include "gameplay/board/units_manager.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/rect_transform.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_system.h"
#include "sdk/localization/language_manager.h"
#include "sdk/save/save_manager.h"
#include "ui/buy_button_look.h"
#include "ui/coin.h"
#include "ui/coin_manager.h"
#include "ui/debug_console.h"
#include "ui/end_game_particles.h"
#include "ui/safe_area_fitter.h"
#include "ui/screen_builders.h"
#include "ui/screen_end.h"
#include "ui/screen_fade.h"
#include "ui/screen_hud_high.h"
#include "ui/screen_hud_low.h"
#include "ui/screen_settings.h"
#include "ui/start_screen.h"
#include "ui/tag_clearance.h"
#include "ui/tik_tok_ui_gestion.h"
#include "ui/ui_manager.h"
#include "ui/ui_style.h"

namespace Quenvo {
namespace layout {

// Makes two levels: a root for the screen's component and a "Parent" child for what is seen. With
// `contentShown` false the root can be active and running while nothing is drawn. The root is
// returned inactive, so the caller must switch it on after filling it.
plat::Node& ScreenNode(plat::Node& canvas, const std::string& name, bool contentShown) {
  plat::Node& screen = plat::CreateRect(canvas, name, plat::Stretched());
  screen.SetActive(false);
  screen.AddComponent<SafeAreaFitter>();  // controls stay clear of the notch and the gesture bar
  plat::Node& content = plat::CreateRect(screen, "Parent", plat::Stretched());
  content.SetActive(contentShown);
  return screen;
}

// Works only on a node made by ScreenNode, since the "Parent" child has to exist.
plat::Node& Content(plat::Node& screen) { return *screen.Find("Parent"); }

plat::Label& Localized(plat::Node& parent, const std::string& name, int textId, float size, const plat::RectSpec& placement) {
  return UIStyle::Text(parent, name, LanguageManager::GetText(textId), size, placement);
}

plat::Button& LocalizedButton(plat::Node& parent, const std::string& name, int textId, const plat::RectSpec& placement,
                              glm::vec4 color, float textSize) {
  plat::Button& button = UIStyle::Button(parent, name, placement, color);
  plat::Label& caption = plat::CreateLabel(button.node(), "Label", LanguageManager::GetText(textId), textSize,
                                           plat::Stretched(24.f, 16.f, 24.f, 16.f), UIStyle::kInk);
  caption.bold = true;
  // A long translation shrinks on its single line, from `textSize` down to three quarters of the
  // small size, instead of wrapping out of the button.
  caption.bestFit = true;
  caption.wrap = false;
  caption.minFontSize = UIStyle::kSmallSize * 0.75f;
  return button;
}

ScreenFade& FadeLayout(plat::Node& canvas) {
  // Shown only inside the end flow; while up it also keeps touches off everything.
  plat::Node& screen = ScreenNode(canvas, "Fade", false);
  plat::Node& content = Content(screen);
  plat::Node& curtain = plat::CreateRect(content, "Curtain", plat::Stretched());
  // The screen above it is fitted to the safe area, so without this mode the strips beside the
  // notch would stay uncovered.
  curtain.AddComponent<SafeAreaFitter>().mode = SafeAreaFitter::Mode::FullScreen;
  auto& image = curtain.AddComponent<plat::RawImage>();
  image.color = glm::vec4(0.f, 0.f, 0.f, 0.f);
  auto& fade = screen.AddComponent<ScreenFade>();
  fade.fadeCurve = plat::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  return fade;
}

// Returns null when there is no main camera, and Screens::confetti is then null too. As a child of
// the camera, the node keeps its place in the view when the camera moves.
EndGameParticles* Confetti(plat::Scene& scene) {
  plat::Camera* camera = plat::Camera::main();
  if (!camera) return nullptr;
  plat::Node& n = scene.CreateNode("EndConfetti", &camera->node());
  n.SetActive(false);
  n.SetLocalPosition({0.f, -2.2f, 6.f});
  n.SetLocalEulerAngles({-90.f, 0.f, 0.f});  // the cone opens upwards in the view
  auto& p = n.AddComponent<plat::ParticleSystem>();
  p.playOnAwake = false;
  p.loop = false;
  p.duration = 1.f;
  // Nothing is emitted continuously; the particles come from the burst alone.
  p.rateOverTime = 0.f;
  p.bursts = {plat::ParticleBurst{0.f, 70, 2, 0.25f}};
  p.shape = plat::ParticleSystem::Shape::Cone;
  p.angle = 38.f;
  p.radius = 0.8f;
  p.startLifetime = plat::MinMaxFloat{1.6f, 2.4f};
  p.startSpeed = plat::MinMaxFloat{5.f, 8.f};
  p.startSize = plat::MinMaxFloat{0.08f, 0.16f};
  p.startColor = plat::MinMaxColor{glm::vec4(1.f, 0.35f, 0.45f, 1.f), glm::vec4(0.3f, 0.75f, 1.f, 1.f)};
  p.gravityModifier = 0.7f;
  p.simulationSpace = plat::ParticleSystem::Space::World;
  auto& confetti = n.AddComponent<EndGameParticles>();
  // With playOnAwake off, switching the node on emits nothing yet.
  n.SetActive(true);
  return &confetti;
}

namespace {

constexpr const char* kCoinTemplate = "Coin3D";

void RegisterCoin(plat::TemplateRegistry& templates) {
  // Building the screens again on the same engine keeps the template already registered.
  if (templates.Has(kCoinTemplate)) return;
  templates.Register(kCoinTemplate, [](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
    plat::Node& coin = scene.CreateNode(kCoinTemplate, parent);
    // Kept inactive until the collider, the body and the coin's curve are in place, so no part
    // wakes half set.
    coin.SetActive(false);
    coin.AddComponent<plat::SphereCollider>().radius = 0.25f;
    coin.AddComponent<plat::RigidBody>();
    coin.AddComponent<Coin>().scaleCurve = plat::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.4f);
    coin.SetActive(true);
    return coin;
  });
}

}  // namespace
}  // namespace layout

Screens BuildScreens(plat::Scene& scene, const ScreensAssets& assets) {
  Screens s;
  plat::Node& canvas = plat::CreateCanvas(scene, "Screens", 10);
  s.canvas = &canvas;
  s.hudHigh = &layout::HudHigh(canvas, assets);
  // Fills `s.board` and `s.settingsButton`, so it has to run before SettingsLayout, which looks
  // for the gear.
  s.start = &layout::StartScreenLayout(canvas, assets, s);
  s.end = &layout::EndScreenLayout(canvas, s);
  s.hudLow = &layout::HudLow(canvas);
  s.liveOverlay = &layout::LiveOverlay(canvas, assets);
  if (assets.debugConsole) s.debugConsole = &layout::ConsoleLayout(canvas, s);
  s.settings = &layout::SettingsLayout(canvas, assets, s);
  // The popup's buttons call into the settings screen, which must therefore exist first.
  s.notation = &layout::NotationLayout(canvas, *s.settings);
  s.fade = &layout::FadeLayout(canvas);
  // The console draws over the popups, and the curtain over everything.
  if (s.debugConsole) s.debugConsole->node().SetAsLastSibling();
  // Has to follow the console's move: in the other order the console would end up above the
  // curtain.
  s.fade->node().SetAsLastSibling();

  plat::Node& managers = scene.CreateNode("UIManager");
  managers.SetActive(false);
  s.manager = &managers.AddComponent<UIManager>();
  s.manager->screens = {s.hudHigh, s.start, s.end, s.hudLow, s.notation};
  // The pop rises from 0 to 1.15 at 0.6 of the curve, then settles back to 1 at its end, with flat
  // tangents at both of those keys.
  s.manager->animationPop = plat::AnimationCurve({{0.f, 0.f, 0.f, 3.f}, {0.6f, 1.15f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});

  layout::RegisterCoin(scene.engine().templates());
  plat::Node& coins = scene.CreateNode("CoinManager");
  coins.SetActive(false);
  s.coinManager = &coins.AddComponent<CoinManager>();
  s.coinManager->coinTemplate = plat::TemplateRef{layout::kCoinTemplate};

  s.confetti = layout::Confetti(scene);

  // The start screen's texts, and the HUDs' shown with it, lie over the pit:
  // the level's tags give way to them while it is up.
  auto& clearance = s.start->node().AddComponent<TagClearance>();
  clearance.screen = s.start;
  // The `true` takes in inactive labels too, which matters because the screens are still switched
  // off here. Labels created after this point are not in the list.
  for (ScreenUI* shown : std::initializer_list<ScreenUI*>{s.start, s.hudHigh, s.hudLow})
    for (plat::Label* label : shown->node().GetComponentsInChildren<plat::Label>(true)) clearance.texts.push_back(label);

  // Every reference is set: the screens wake in draw order, then the managers.
  for (ScreenUI* screen : std::initializer_list<ScreenUI*>{s.hudHigh, s.start, s.end, s.hudLow, s.settings, s.notation, s.fade})
    screen->node().SetActive(true);
  s.liveOverlay->node().SetActive(true);
  managers.SetActive(true);
  coins.SetActive(true);

  // Captures the manager's pointer by value, because `s` is a local that is returned by copy or
  // move.
  s.board.buttonStart->onClick.Subscribe(s.manager, [manager = s.manager] { manager->OnClickStartGame(); });
  return s;
}

// Call it once BuildScreens has returned. The click handlers keep a reference to `board`, so the
// board must live as long as they can fire.
void WireBoard(const Screens& s, UnitsManager& board) {
  const BoardWidgets& w = s.board;
  board._textDiagLeft = &w.priceLeft->node();
  board._textStraight = &w.priceStraight->node();
  board._textDiagRight = &w.priceRight->node();
  board.textLevel = &w.levelLabel->node();
  board.blackScreen1 = w.blackScreen1;
  board.blackScreen2 = w.blackScreen2;
  board.blackScreen3 = w.blackScreen3;
  board.tutoTapStart = w.tutoTapStart;
  board.tutoTapBuyDiagRight = w.tutoTapBuyDiagRight;
  board.tutoTapBuyStraight = w.tutoTapBuyStraight;
  board.tutoMerge = w.tutoMerge;
  board.buttonStart = &w.buttonStart->node();
  board.buttonBuyLeft = &w.buttonBuyLeft->node();
  board.buttonBuyStraight = &w.buttonBuyStraight->node();
  board.buttonBuyRight = &w.buttonBuyRight->node();

  // A purchase also shows the new balance in the wallet counter; a tap that
  // cannot buy is answered by the button before the board ignores it.
  const auto buy = [&board](plat::Button* button, void (UnitsManager::*purchase)()) {
    // The handler outlives this call, so it copies the button and the member pointer; only the
    // board is held by reference.
    return [&board, button, purchase] {
      if (auto* look = button->node().GetComponent<BuyButtonLook>()) look->OnTap();
      (board.*purchase)();
      // Read after the purchase, so the counter shows what is left. A refused tap passes here too
      // and shows the unchanged balance; without a save container nothing is shown.
      if (SaveManager::saveContainer) CoinManager::ShowBalance(SaveManager::saveContainer->progression.coins);
    };
  };
  w.buttonBuyLeft->onClick.Subscribe(&board, buy(w.buttonBuyLeft, &UnitsManager::BuyDiagLeft));
  w.buttonBuyStraight->onClick.Subscribe(&board, buy(w.buttonBuyStraight, &UnitsManager::BuyStraight));
  w.buttonBuyRight->onClick.Subscribe(&board, buy(w.buttonBuyRight, &UnitsManager::BuyDiagRight));
}

}  // namespace Quenvo
