#include "ui/notice_banner.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "sdk/save/save_manager.h"
#include "ui/safe_area_fitter.h"
#include "ui/screen_box.h"
#include "ui/screens_layout.h"
#include "ui/ui_style.h"

namespace Quenvo {

NoticeBanner& NoticeBanner::Build(const Screens& screens) {
  plat::Node& canvas = *screens.canvas;
  plat::Node& holder = plat::CreateRect(canvas, "NoticeBanner", plat::Stretched());
  holder.AddComponent<SafeAreaFitter>();  // above the gesture bar
  auto& banner = holder.AddComponent<NoticeBanner>();
  // The bottom edge is the one strip no screen puts anything in: the wallet,
  // the gear and the level's progress fill the top, the buy buttons and the dig
  // meter end 220 units above the bottom of the shortest canvas.
  plat::UIImage& panel = UIStyle::Panel(holder, "Panel", UIStyle::At({0.5f, 0.f}, {0.f, kBottomGap + kHeight * 0.5f}, {1040.f, kHeight}),
                                        UIStyle::kPill);
  panel.raycastTarget = false;  // never between the finger and the game
  plat::Label& label = UIStyle::Text(panel.node(), "Text", "", UIStyle::kSmallSize, plat::Stretched(24.f, 6.f, 24.f, 6.f));
  // One line where it fits; the longest notices take two lines of a smaller
  // size rather than running off the panel on a narrow screen.
  label.wrap = true;
  label.bestFit = true;
  label.minFontSize = 36.f;  // 12 px on the narrowest phone
  banner.panel = &panel.node();
  banner.label = &label;
  const BoardWidgets& lessons = screens.board;
  for (plat::Node* hint : {lessons.tutoTapBuyDiagRight, lessons.tutoTapBuyStraight, lessons.tutoMerge})
    if (plat::Node* caption = hint ? hint->Find("Caption") : nullptr)
      if (auto* text = caption->GetComponent<plat::Label>()) banner.givesWay.push_back(text);
  banner.stoodAside_.reserve(banner.givesWay.size());
  return banner;
}

const std::string& NoticeBanner::text() const {
  static const std::string none;
  return label ? label->text : none;
}

void NoticeBanner::Start() { Hide(); }

void NoticeBanner::Update() {
  if (showing_) {
    shownFor_ += plat::Time::unscaledDeltaTime();
    if (shownFor_ < showSeconds) {
      MakeWay();
      return;
    }
    Hide();
  }
  if (!SaveManager::HasNotice()) return;
  const std::string notice = SaveManager::TakeNotice();
  if (label) label->SetText(notice);
  if (panel) panel->SetActive(true);
  showing_ = true;
  shownFor_ = 0.f;
  MakeWay();
}

// Every frame the notice is up: the screens under it change (a lesson's
// caption comes and goes, the screen turns).
void NoticeBanner::MakeWay() {
  if (!panel || givesWay.empty()) return;
  auto* rect = panel->GetComponent<plat::RectTransform>();
  if (!rect) return;
  const plat::UIRect box = rect->PixelRectOf(rect->rect());
  for (plat::Label* text : givesWay) {
    const bool aside = std::find(stoodAside_.begin(), stoodAside_.end(), text) != stoodAside_.end();
    if (!aside && !text->enabled()) continue;  // switched off by its owner
    const bool meets = text->node().activeInHierarchy() && Meet(box, text->rectTransform().PixelRectOf(text->textRect()));
    if (meets == aside) continue;
    text->SetEnabled(!meets);
    if (meets)
      stoodAside_.push_back(text);
    else
      stoodAside_.erase(std::find(stoodAside_.begin(), stoodAside_.end(), text));
  }
}

void NoticeBanner::Hide() {
  if (panel) panel->SetActive(false);
  for (plat::Label* text : stoodAside_) text->SetEnabled(true);
  stoodAside_.clear();
  showing_ = false;
}

}  // namespace Quenvo
