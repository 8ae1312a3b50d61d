/*
 * Clamps the progression fields of a record into their allowed ranges, in place. Repair passes
 * each field to a Mender, which corrects it, remembers that something changed and, if the caller
 * gave a list, adds a line about it. A second run on a mended record changes nothing and returns
 * false.
 */
#include "sdk/save/save_repair.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace Quenvo {
namespace {

// Collects what was moved, one line per field.
class Mender {
 public:
  explicit Mender(std::vector<std::string>* notes) : notes_(notes) {}

  template <typename T>
  void Clamp(const char* name, T& value, T lo, T hi) {
    const T before = value;
    value = std::clamp(value, lo, hi);
    if (value != before) Note(name, before, value);
  }

  void Seconds(const char* name, float& value) {
    // Clamping alone would not do: std::clamp hands NaN back as it is, and infinity would become
    // kMaxSeconds, so both go to 0.
    if (!std::isfinite(value)) {
      const float before = value;
      value = 0.f;
      Note(name, before, value);
      return;
    }
    Clamp(name, value, 0.f, SaveRepair::kMaxSeconds);
  }

  bool changed() const { return changed_; }

 private:
  template <typename T>
  void Note(const char* name, T before, T after) {
    // Set before the null check, so that Repair's result is right even when no notes are wanted.
    changed_ = true;
    if (!notes_) return;
    std::ostringstream line;
    line << "progression." << name << ": " << before << " is out of range, set to " << after;
    notes_->push_back(line.str());
  }

  std::vector<std::string>* notes_;
  bool changed_ = false;
};

}  // namespace

bool SaveRepair::Repair(SaveContainer& record, std::vector<std::string>* notes) {
  auto& p = record.progression;
  constexpr std::int32_t kMaxPrice = std::numeric_limits<std::int32_t>::max();
  Mender m(notes);
  // The type is spelled out because the int 0 and the 64-bit coins would deduce different types.
  m.Clamp<std::int64_t>("coins", p.coins, 0, kMaxCoins);
  m.Clamp<std::int32_t>("level", p.level, 1, kMaxLevel);
  m.Clamp<std::int32_t>("diagLeftPrice", p.diagLeftPrice, kMinPrice, kMaxPrice);
  m.Clamp<std::int32_t>("straightPrice", p.straightPrice, kMinPrice, kMaxPrice);
  m.Clamp<std::int32_t>("diagRightPrice", p.diagRightPrice, kMinPrice, kMaxPrice);
  m.Clamp<std::int32_t>("tutorialStep", p.tutorialStep, kMinTutorialStep, kMaxTutorialStep);
  m.Seconds("levelDuration", p.levelDuration);
  m.Seconds("timePlayed", p.timePlayed);
  return m.changed();
}

}  // namespace Quenvo
