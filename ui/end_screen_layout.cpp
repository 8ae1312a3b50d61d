// The end screen: a dimmed view with a card holding the title, the shares dug
// and needed, and the reward, and one large collect button under it.
#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_image.h"
#include "ui/screen_builders.h"
#include "ui/screen_end.h"
#include "ui/ui_style.h"

namespace Quenvo::layout {

ScreenEnd& EndScreenLayout(plat::Node& canvas, Screens& out) {
  plat::Node& screen = ScreenNode(canvas, "EndScreen");
  plat::Node& content = Content(screen);
  auto& end = screen.AddComponent<ScreenEnd>();
  end.screenName = "EndScreen";

  UIStyle::Blocker(content, "Dim");
  // A card behind the texts: the scene's own tags (the gems' "Lv N") never show through them.
  plat::UIImage& card = UIStyle::Panel(content, "Card", UIStyle::At({0.5f, 0.5f}, {0.f, 315.f}, {1060.f, 520.f}), UIStyle::kPanel);
  card.color.a = 0.94f;
  card.raycastTarget = false;
  end.titleText = &UIStyle::Text(content, "Title", "", UIStyle::kTitleSize, UIStyle::At({0.5f, 0.5f}, {0.f, 450.f}, {1020.f, 180.f}), UIStyle::kPlay);
  end.digText = &UIStyle::Text(content, "DigShare", "", UIStyle::kBodySize, UIStyle::At({0.5f, 0.5f}, {0.f, 300.f}, {1000.f, 80.f}));
  plat::UIImage& rewardPill = UIStyle::Panel(content, "Reward", UIStyle::At({0.5f, 0.5f}, {0.f, 170.f}, {560.f, 170.f}), UIStyle::kPill);
  rewardPill.raycastTarget = false;
  UIStyle::CoinIcon(rewardPill.node(), "Coin", UIStyle::At({0.f, 0.5f}, {100.f, 0.f}, {120.f, 120.f}));
  plat::Label& reward = UIStyle::Text(rewardPill.node(), "CollectedCoins", "0", 110.f, plat::Stretched(190.f, 10.f, 30.f, 10.f));
  reward.alignment = plat::TextAlign::MiddleLeft;
  end.collectedCoinsText = &reward;

  plat::Button& collect = UIStyle::CaptionButton(content, "ButtonCollect", "", UIStyle::At({0.5f, 0.5f}, {0.f, -200.f}, {620.f, 210.f}), UIStyle::kGo);
  end.buttonText = collect.node().Find("Label")->GetComponent<plat::Label>();
  end.collectBtn = &collect;
  collect.onClick.Subscribe(&end, [&end] { end.OnClickCollectEndScreen(); });
  out.collectButton = &collect;

  end.bouncyButtons = {&collect.node()};
  return end;
}

}  // namespace Quenvo::layout
