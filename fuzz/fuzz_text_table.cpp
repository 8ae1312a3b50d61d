// The text table's reader on any bytes: it accepts the table or refuses it
// with one line naming the file, never crashes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_check.h"
#include "sdk/localization/text_table.h"

namespace {
constexpr const char* kName = "fuzz/texts.csv";
constexpr int kUsed[] = {1, 2, 3, 4, 5, 6, 9, 15, 19, 53, 54, 74, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const Quenvo::TextAsset table = Quenvo::TextTable::FromText(std::move(text), kName);
    Quenvo::TextTable::RequireTexts(table, kUsed);
    // Rows and cells as the language manager reads them.
    for (const std::string& row : Quenvo::TextTable::SplitRows(table.text, '\n'))
      fuzzcheck::Require(!Quenvo::TextTable::SplitCells(row, ',').empty(), "a row has a cell");
  } catch (const std::runtime_error& e) {
    fuzzcheck::OneLineNaming(e.what(), std::string(kName) + ": ");
  }
  return 0;
}
