// The save file's reader on any bytes: it reads a record or refuses the
// document, never crashes; a record it reads holds only sound values, and
// what the game writes of it reads back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_repair.h"

using fuzzcheck::Require;
using Quenvo::SaveContainer;
using Quenvo::SaveRepair;

// Works in two rounds: the input is read and its record checked, then the record is written out
// and that text is read again. The second round is stricter, allowing neither a refusal nor a
// mend.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<SaveContainer> record;
  std::vector<std::string> notes;
  try {
    record = SaveContainer::FromXml(document, &notes);
  } catch (const Quenvo::SaveReadError&) {
    return 0;
  }
  if (!record) return 0;
  const auto& p = record->progression;
  Require(p.coins >= 0 && p.coins <= SaveRepair::kMaxCoins, "coins in range", std::to_string(p.coins));
  Require(p.level >= 1 && p.level <= SaveRepair::kMaxLevel, "level in range", std::to_string(p.level));
  Require(p.diagLeftPrice >= SaveRepair::kMinPrice && p.straightPrice >= SaveRepair::kMinPrice &&
              p.diagRightPrice >= SaveRepair::kMinPrice,
          "prices at least their floor");
  Require(p.tutorialStep >= 1 && p.tutorialStep <= 4, "tutorial step in range", std::to_string(p.tutorialStep));
  // The finite test is needed beside the sign test, because positive infinity is also >= 0.
  Require(std::isfinite(p.levelDuration) && p.levelDuration >= 0.f && std::isfinite(p.timePlayed) && p.timePlayed >= 0.f,
          "play-time counters sound");
  Require(p.unitList.size() <= SaveRepair::kMaxUnitRecords, "at most a board's worth of unit records");

  // Repair may change what it is given, so it gets a copy and the record written below stays as it
  // was read.
  SaveContainer copy = *record;
  Require(!SaveRepair::Repair(copy), "a record read needs no more repair");
  const std::string written = record->ToXml();
  for (const std::string& note : notes)
    Require(!note.empty() && note.find('\n') == std::string::npos && note.size() < 200, "a mend is told in one short line",
            note);
  std::unique_ptr<SaveContainer> back;
  std::vector<std::string> again;
  try {
    back = SaveContainer::FromXml(written, &again);
  } catch (const Quenvo::SaveReadError& e) {
    // Broken never returns, so past this block the second read has completed.
    fuzzcheck::Broken("what the game writes reads back", e.what());
  }
  Require(back != nullptr, "what the game writes has the save's root");
  // Comparing the two texts covers whatever ToXml writes, without a field-by-field comparison of
  // records.
  Require(back->ToXml() == written, "what the game writes reads back unchanged", written);
  // The detail argument is evaluated even when the check holds, so front() must be guarded against
  // an empty list.
  Require(again.empty(), "what the game writes needs no mending", again.empty() ? "" : again.front());
  return 0;
}
