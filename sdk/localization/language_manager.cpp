/*
 * Loads the text table into one list of texts per language when the component wakes, then serves
 * texts by number through the static GetText. Lookups go through Instance, so they return empty
 * text before Awake and after OnDestroy.
 */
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
  // Another manager may have taken over Instance since, and its registration must stay.
  if (Instance == this) Instance = nullptr;
}

void LanguageManager::ReadTable() {
  if (!localizationText) return;
  for (TextColumn& column : TextTable::LanguageColumns(localizationText->text, rowSeparator, columnSeparator))
    languagesSupported.push_back({std::move(column.language), std::move(column.texts)});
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
