#pragma once
// LanguageManager: every displayed text by number, read once from the text
// table. The language in use is the first language column from the left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "sdk/localization/text_table.h"

namespace Quenvo {

class LanguageManager : public plat::Component {
 public:
  class LanguageSupported {
   public:
    std::string language;
    std::vector<std::string> texts;  // indexed by text number
  };

  static inline thread_local LanguageManager* Instance = nullptr;
  std::shared_ptr<const TextAsset> localizationText;  // must be set before the manager wakes
  const char rowSeparator = '\n';
  const char columnSeparator = ',';
  std::int32_t languageID = 0;
  std::vector<LanguageSupported> languagesSupported;

  // Empty when the number lies outside the texts of the language in use, or
  // when there is no manager or no recognised language.
  static std::string GetText(int _id);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ReadTable();
};

}  // namespace Quenvo
