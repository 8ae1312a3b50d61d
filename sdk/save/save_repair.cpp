#include "sdk/save/save_repair.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quenvo {
namespace {

template <typename T>
bool Clamp(T& value, T lo, T hi) {
  const T before = value;
  value = std::clamp(value, lo, hi);
  return value != before;
}

bool Seconds(float& value) {
  if (!std::isfinite(value)) {
    value = 0.f;
    return true;
  }
  return Clamp(value, 0.f, SaveRepair::kMaxSeconds);
}

}  // namespace

bool SaveRepair::Repair(SaveContainer& record) {
  auto& p = record.progression;
  constexpr std::int32_t kMaxPrice = std::numeric_limits<std::int32_t>::max();
  bool changed = false;
  changed |= Clamp<std::int64_t>(p.coins, 0, kMaxCoins);
  changed |= Clamp<std::int32_t>(p.level, 1, kMaxLevel);
  changed |= Clamp<std::int32_t>(p.diagLeftPrice, kMinPrice, kMaxPrice);
  changed |= Clamp<std::int32_t>(p.straightPrice, kMinPrice, kMaxPrice);
  changed |= Clamp<std::int32_t>(p.diagRightPrice, kMinPrice, kMaxPrice);
  changed |= Clamp<std::int32_t>(p.tutorialStep, kMinTutorialStep, kMaxTutorialStep);
  changed |= Seconds(p.levelDuration);
  changed |= Seconds(p.timePlayed);
  return changed;
}

}  // namespace Quenvo
