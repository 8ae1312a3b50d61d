#pragma once
// The localized text table: comma-separated rows, the header naming one
// language per language column. A cell may be written in double quotes to hold
// commas ("Well, done"), with "" for a quote inside it; rows end at a line feed,
// and a carriage return before it (a file saved with Windows line ends) is dropped.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quenvo {

// A plain text asset: the file it came from and its contents.
class TextAsset {
 public:
  std::string name;
  std::string text;
};

// One language column of the table: the header's name and the texts by number.
struct TextColumn {
  std::string language;
  std::vector<std::string> texts;
};

struct TextTable {
  static std::vector<std::string> SplitRows(std::string_view text, char rowSeparator);
  // A row always has at least one cell: an empty row is one empty cell.
  static std::vector<std::string> SplitCells(std::string_view row, char columnSeparator);
  // Case-sensitive: "english" is not a language.
  static bool IsLanguageName(std::string_view cell);
  // Every column the header names a language in, left to right, with its texts
  // numbered from the header row (0): a row without a cell in the column gives
  // no text, so the texts after it are numbered one lower.
  static std::vector<TextColumn> LanguageColumns(std::string_view text, char rowSeparator, char columnSeparator);

  // Reads the table file and checks it can serve texts: the file exists, every
  // quoted cell is closed and the header names at least one language. Throws
  // std::runtime_error with one line naming the file, the row and the fault.
  static TextAsset Load(const std::string& path);
  // As Load, for `text` read from `path`.
  static TextAsset FromText(std::string text, const std::string& path);
  // Refuses a table whose language in use (its first language column) has no
  // text, or an empty one, at any of `ids`: the game would show blank labels.
  // Throws std::runtime_error "<file>: text N: ..." naming the first one missing.
  static void RequireTexts(const TextAsset& table, std::span<const int> ids);
  static constexpr const char* kAssetPath = "text/texts.csv";  // under the assets folder
};

}  // namespace Quenvo
