#pragma once
// SaveRepair: brings every number of a record read from a file back inside
// what the game can hold. A hand-edited or damaged file that still parses can
// carry a negative price (which would mint coins), a level near the 32-bit
// limit (which a win would overflow) or a tutorial step no lesson has; each
// such field is moved to the nearest sound value and the rest is kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/save/save_container.h"

namespace Quenvo {

struct SaveRepair {
  static constexpr std::int64_t kMaxCoins = 1'000'000'000'000;  // far above any wallet play reaches
  static constexpr std::int32_t kMinPrice = 50;                  // a new record's price: prices only rise
  static constexpr std::int32_t kMaxLevel = 1'000'000;
  static constexpr std::int32_t kMinTutorialStep = 1;
  static constexpr std::int32_t kMaxTutorialStep = 4;
  static constexpr float kMaxSeconds = 1e9f;  // play-time counters
  // The board has 18 tiles; the reader stops after that many unit records,
  // so the unit list of a record read needs no repair of its length.
  static constexpr std::size_t kMaxUnitRecords = 18;

  // Returns true when a field had to change; when `notes` is given, one line
  // per changed field is added to it ("progression.coins: -5 is out of range, set to 0").
  static bool Repair(SaveContainer& record, std::vector<std::string>* notes = nullptr);
};

}  // namespace Quenvo
