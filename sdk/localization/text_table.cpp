/*
 * Parses the localized text table and checks it before its texts are used. SplitRows cuts the text
 * at row separators and Cells then reads each row on its own, so a quoted cell cannot run across
 * rows. LanguageColumns turns the rows into one list of texts per recognised header name. FromText
 * refuses an unclosed quote or a header without a language, and RequireTexts checks chosen
 * numbers; both use a line feed and a comma as separators.
 */
#include "sdk/localization/text_table.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Quenvo {
namespace {

// A header cell must match one of these spellings exactly; even a space beside the name makes
// LanguageColumns skip its column.
constexpr const char* kLanguages[] = {
    "Afrikaans", "Arabic",     "Basque",    "Belarusian", "Bulgarian",  "Catalan",           "Chinese",
    "Czech",     "Danish",     "Dutch",     "English",    "Estonian",   "Faroese",           "Finnish",
    "French",    "German",     "Greek",     "Hebrew",     "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",   "Japanese",   "Korean",    "Latvian",    "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian",  "Russian",   "SerboCroatian", "Slovak",  "Slovenian",         "Spanish",
    "Swedish",   "Thai",       "Turkish",   "Ukrainian",  "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

// Cells of one row; `unclosed` reports a quoted cell that runs to the row's end.
std::vector<std::string> Cells(std::string_view row, char sep, bool* unclosed) {
  // A quote opens a quoted cell only as the cell's first character; elsewhere in an unquoted cell
  // it is kept as text. The row "Well, done",a gives the cells Well, done and a, while "a"b gives
  // the single cell ab.
  std::vector<std::string> cells;
  std::size_t i = 0;
  while (true) {
    std::string cell;
    if (i < row.size() && row[i] == '"') {
      ++i;
      bool closed = false;
      while (i < row.size()) {
        if (row[i] == '"') {
          // A doubled quote stands for one quote and must be tested before the closing case, or
          // the cell would end at its first inner quote.
          if (i + 1 < row.size() && row[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        cell += row[i++];
      }
      // The flag is only ever set to true here, so the caller must start it at false.
      if (!closed && unclosed) *unclosed = true;
      // Anything between the closing quote and the separator belongs to the cell.
      while (i < row.size() && row[i] != sep) cell += row[i++];
    } else {
      while (i < row.size() && row[i] != sep) cell += row[i++];
    }
    cells.push_back(std::move(cell));
    if (i >= row.size()) break;
    ++i;  // the separator; a trailing one makes a last empty cell
  }
  return cells;
}

}  // namespace

std::vector<std::string> TextTable::SplitRows(std::string_view text, char rowSeparator) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  // The piece after the last separator is also a row, so empty text gives one empty row, and text
  // ending in a separator gives an extra empty row at the end.
  while (true) {
    const std::size_t end = text.find(rowSeparator, start);
    std::string_view row = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    rows.emplace_back(row);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return rows;
}

std::vector<std::string> TextTable::SplitCells(std::string_view row, char columnSeparator) {
  return Cells(row, columnSeparator, nullptr);
}

bool TextTable::IsLanguageName(std::string_view cell) {
  for (const char* name : kLanguages)
    if (cell == name) return true;
  return false;
}

std::vector<TextColumn> TextTable::LanguageColumns(std::string_view text, char rowSeparator, char columnSeparator) {
  const std::vector<std::string> rows = SplitRows(text, rowSeparator);
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (const std::string& row : rows) cells.push_back(SplitCells(row, columnSeparator));

  std::vector<TextColumn> columns;
  // There is a first row to take even for empty text, because SplitRows returns at least one.
  const std::vector<std::string>& header = cells.front();
  for (std::size_t column = 0; column < header.size(); ++column) {
    if (!IsLanguageName(header[column])) continue;
    TextColumn language{header[column], {}};
    for (const auto& row : cells)
      if (column < row.size()) language.texts.push_back(row[column]);
    columns.push_back(std::move(language));
  }
  return columns;
}

TextAsset TextTable::Load(const std::string& path) {
  // A folder opens as a stream of nothing, which would read as a table with no header.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw std::runtime_error(path + ": is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the file");
  std::stringstream buf;
  buf << in.rdbuf();
  return FromText(buf.str(), path);
}

TextAsset TextTable::FromText(std::string text, const std::string& path) {
  TextAsset asset{path, std::move(text)};
  if (asset.text.rfind("\xEF\xBB\xBF", 0) == 0) asset.text.erase(0, 3);  // a byte-order mark is not part of the header

  const std::vector<std::string> rows = SplitRows(asset.text, '\n');
  for (std::size_t r = 0; r < rows.size(); ++r) {
    bool unclosed = false;
    // The cells are thrown away; this pass is only for the flag. Row numbers in the error start at
    // 0, the header.
    Cells(rows[r], ',', &unclosed);
    if (unclosed) throw std::runtime_error(path + ": row " + std::to_string(r) + ": a quoted cell is not closed");
  }
  bool anyLanguage = false;
  for (const std::string& cell : SplitCells(rows.front(), ',')) anyLanguage = anyLanguage || IsLanguageName(cell);
  if (!anyLanguage) throw std::runtime_error(path + ": row 0: the header names no language (for example English)");
  return asset;
}

void TextTable::RequireTexts(const TextAsset& table, std::span<const int> ids) {
  // Numbered as the language manager numbers them, in the language it uses.
  const std::vector<TextColumn> columns = LanguageColumns(table.text, '\n', ',');
  if (columns.empty()) throw std::runtime_error(table.name + ": row 0: the header names no language (for example English)");
  const std::vector<std::string>& texts = columns.front().texts;
  for (const int id : ids) {
    // The range is settled first so that the lookup below is reached only with a valid index, and
    // the message can tell a missing text from an empty one.
    const bool present = id >= 0 && static_cast<std::size_t>(id) < texts.size();
    if (!present || texts[static_cast<std::size_t>(id)].empty())
      throw std::runtime_error(table.name + ": text " + std::to_string(id) + ": " + (present ? "empty" : "missing") +
                               " in the " + columns.front().language + " column, and the game shows it");
  }
}

}  // namespace Quenvo
