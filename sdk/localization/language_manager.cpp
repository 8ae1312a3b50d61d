#include "sdk/localization/language_manager.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace Quenvo {

void LanguageManager::Awake() {
  Instance = this;
  languagesSupported.clear();
  ReadTable();
  scene().DontDestroyOnLoad(&node());
}

void LanguageManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LanguageManager::ReadTable() {
  if (!localizationText) return;
  const std::vector<std::string> rows = TextTable::SplitRows(localizationText->text, rowSeparator);
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (const std::string& row : rows) cells.push_back(TextTable::SplitCells(row, columnSeparator));

  const std::vector<std::string>& header = cells.front();
  for (std::size_t column = 0; column < header.size(); ++column) {
    if (!TextTable::IsLanguageName(header[column])) continue;
    LanguageSupported language{header[column], {}};
    // A row without a cell at this column gives no text, so later numbers shift down by one.
    for (const auto& row : cells)
      if (column < row.size()) language.texts.push_back(row[column]);
    languagesSupported.push_back(std::move(language));
  }
}

std::string LanguageManager::GetText(int _id) {
  if (!Instance || Instance->languageID < 0) return {};
  const auto languageIndex = static_cast<std::size_t>(Instance->languageID);
  if (languageIndex >= Instance->languagesSupported.size()) return {};
  const auto& texts = Instance->languagesSupported[languageIndex].texts;
  if (_id < 0 || static_cast<std::size_t>(_id) >= texts.size()) return {};
  return texts[static_cast<std::size_t>(_id)];
}

}  // namespace Quenvo
