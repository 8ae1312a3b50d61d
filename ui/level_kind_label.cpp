/*
 * Keeps one label in step with the type of the current level. Start subscribes to the
 * level-created event and OnDestroy unsubscribes; enabling, starting and that event all end in
 * Refresh, which reads the type afresh from the level manager.
 */
#include "ui/level_kind_label.h"

#include <string>

#include "platform/gui/label.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/localization/language_manager.h"
#include "ui/hud_texts.h"
#include "ui/label_writer.h"
#include "ui/ui_style.h"

namespace Quenvo {

std::string LevelKindLabel::TextFor(LevelType type) {
  switch (type) {
    case LevelType::Bonus:
      return LanguageManager::GetText(HudTexts::kBonusLevel);
    case LevelType::Boss:
      return LanguageManager::GetText(HudTexts::kBossLevel);
    default:
      return {};
  }
}

void LevelKindLabel::Start() {
  GameManager::OnLevelCreated.Subscribe(this, [this] { Refresh(); });
  subscribed_ = true;
  // The event reports only later levels, so a level that already exists is read here.
  Refresh();
}

void LevelKindLabel::OnDestroy() {
  if (subscribed_) GameManager::OnLevelCreated.Unsubscribe(this);
  subscribed_ = false;
}

void LevelKindLabel::Refresh() {
  if (!label) return;
  const LevelManager* levels = LevelManager::Instance;
  // Without a level manager the level counts as ordinary, which empties the label.
  const LevelType type = levels ? levels->GetCurrentLevelType() : LevelType::Normal;
  LabelWriter::Text(label, TextFor(type));
  label->color = type == LevelType::Boss ? UIStyle::kDanger : UIStyle::kCoin;
}

}  // namespace Quenvo
