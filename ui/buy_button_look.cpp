/*
 * Compares the saved coins with the saved price of one unit type and shows the result as colours.
 * Refresh runs on enable and on LateUpdate, but writes the colours only when forced or when the
 * answer changes. OnTap asks the stricter CanBuy, so a button in full colour still refuses while
 * the board is full.
 */
#include "ui/buy_button_look.h"

#include <cmath>

#include "gameplay/board/units_manager.h"
#include "platform/core/node.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_image.h"
#include "platform/tween/tweens.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/sound_manager.h"
#include "ui/ui_style.h"

namespace Quenvo {
namespace {

std::int64_t PriceOf(const SaveContainer::Progression& p, EnumUnitType type) {
  switch (type) {
    case EnumUnitType::DiagLeft:
      return p.diagLeftPrice;
    case EnumUnitType::DiagRight:
      return p.diagRightPrice;
    default:
      return p.straightPrice;
  }
}

}  // namespace

bool BuyButtonLook::Affordable() const {
  if (!SaveManager::saveContainer) return false;
  const auto& p = SaveManager::saveContainer->progression;
  return p.coins >= PriceOf(p, type);
}

bool BuyButtonLook::CanBuy() const {
  const UnitsManager* board = UnitsManager::Instance;
  return Affordable() && board && board->FirstAvailableTile() != UnitsManager::kNoTile;
}

void BuyButtonLook::Refresh(bool force) {
  const bool affordable = Affordable();
  if (!force && hasShown_ && affordable == shownAffordable_) return;
  hasShown_ = true;
  shownAffordable_ = affordable;
  if (face) face->color = affordable ? color : UIStyle::kMuted;
  if (price) price->color = affordable ? UIStyle::kWhite : UIStyle::kDanger;
}

void BuyButtonLook::Refuse() {
  plat::Node& n = node();
  // Ends a shake still under way and squares the button, so quick taps don't leave two tweens
  // turning the same node.
  plat::Tweens::Kill(n);
  n.SetLocalEulerAngles(glm::vec3(0.f));
  // Three swings that die away, ending square.
  plat::Tweens::FloatTo(0.f, 1.f, kShakeSeconds, [&n](float t) {
    // Six pi over the tween makes three full sine periods. At t = 1/12 the sine is 1, so the tilt
    // is 11/12 of 9, or 8.25 degrees.
    const float swing = std::sin(t * 6.f * 3.14159265f) * (1.f - t) * kShakeDegrees;
    n.SetLocalEulerAngles(glm::vec3(0.f, 0.f, t >= 1.f ? 0.f : swing));
  }, &n).SetEase(plat::Ease::Linear).SetUpdate(true);
  SoundManager::PlaySoundEffect(kRefuseSound);
}

void BuyButtonLook::OnTap() {
  if (!CanBuy()) Refuse();
}

}  // namespace Quenvo
