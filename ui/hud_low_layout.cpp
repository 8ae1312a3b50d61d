// The lower HUD: the wallet in the upper left corner, and the coins that fly
// into it from around the middle of the screen.
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "ui/screen_builders.h"
#include "ui/screen_hud_low.h"
#include "ui/ui_style.h"

namespace Quenvo::layout {
namespace {

constexpr const char* kPieceTemplate = "UICoinPiece";

void RegisterPiece(plat::TemplateRegistry& templates) {
  if (templates.Has(kPieceTemplate)) return;
  templates.Register(kPieceTemplate, [](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
    plat::Node& piece = scene.CreateNode(kPieceTemplate, parent);
    auto& rect = piece.AddComponent<plat::RectTransform>();
    // The sprites scatter up to 500 units either way of the middle: at this size a
    // coin at its biggest pop (x 1.25) still ends inside the narrowest canvas (1080 wide).
    rect.SetSizeDelta({64.f, 64.f});
    auto& coin = piece.AddComponent<plat::UIImage>();
    coin.shape = plat::ImageShape::Coin;
    coin.color = UIStyle::kCoin;
    coin.raycastTarget = false;
    return piece;
  });
}

}  // namespace

ScreenHUDLow& HudLow(plat::Node& canvas) {
  RegisterPiece(canvas.scene().engine().templates());
  plat::Node& screen = ScreenNode(canvas, "HUDLow");
  plat::Node& content = Content(screen);
  auto& hud = screen.AddComponent<ScreenHUDLow>();
  hud.screenName = "HUDLow";

  plat::UIImage& pill = UIStyle::Panel(content, "Wallet", UIStyle::At({0.f, 1.f}, {215.f, -110.f}, {350.f, 120.f}), UIStyle::kPill);
  pill.cornerRadius = 60.f;
  pill.raycastTarget = false;
  plat::UIImage& icon = UIStyle::CoinIcon(pill.node(), "WalletCoin", UIStyle::At({0.f, 0.5f}, {60.f, 0.f}, {100.f, 100.f}));
  plat::Label& total = UIStyle::Text(pill.node(), "TotalCoins", "0", 68.f, plat::Stretched(125.f, 12.f, 24.f, 12.f));
  total.alignment = plat::TextAlign::MiddleLeft;

  hud.totalCoinsText = &total;
  hud.endPositionCoins = &icon.node();
  hud.parentCoinAnimation = &plat::CreateRect(content, "CoinBurst", UIStyle::At({0.5f, 0.5f}, {0.f, 80.f}, {10.f, 10.f}));
  hud.pieceTemplate = plat::TemplateRef{kPieceTemplate};
  hud.animCurveDisplay = plat::AnimationCurve({{0.f, 0.f, 0.f, 3.f}, {0.65f, 1.25f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  hud.animCurveMove = plat::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  return hud;
}

}  // namespace Quenvo::layout
