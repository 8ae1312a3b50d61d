#pragma once
// LanguageClient: put on an interface label, it writes the localized text of
// its number into the label once, when it starts.
#include <cstdint>

#include "platform/core/component.h"

namespace plat {
class Label;
}

namespace Quenvo {

class LanguageClient : public plat::Component {
 public:
  plat::Label* txt = nullptr;        // with none set, the first label on this object or below it
  plat::Label* richText = nullptr;   // an optional second label that shows the same text
  std::int32_t id = 0;
  bool isReplaceUnderscores = false;  // "_" marks a line break in the table

 protected:
  void Start() override;
};

}  // namespace Quenvo
