/*
 * Fetches a text by number once at start, optionally turns its underscores into line breaks, and
 * writes it to one or two labels; an unknown number blanks them.
 */
#include "sdk/localization/language_client.h"

#include <algorithm>
#include <string>

#include "platform/core/node.h"
#include "platform/gui/label.h"
#include "sdk/localization/language_manager.h"

namespace Quenvo {

void LanguageClient::Start() {
  std::string text = LanguageManager::GetText(id);
  if (isReplaceUnderscores) std::replace(text.begin(), text.end(), '_', '\n');
  if (!txt) txt = node().GetComponentInChildren<plat::Label>();
  if (txt) txt->SetText(text);
  if (richText && richText != txt) richText->SetText(text);
}

}  // namespace Quenvo
