/*
 * Hides world-space canvases whose pixel rectangles overlap the visible texts of a screen. Gather
 * refills the tag list when a level is created, and LateUpdate decides whether this frame needs a
 * Check. Check collects the text boxes first and then compares each live tag with them. Hiding and
 * showing go through SetHidden, whose flag records which rectangles were culled here and may be
 * restored.
 */
#include "ui/tag_clearance.h"

#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "ui/screen_box.h"
#include "ui/screen_ui.h"

namespace Quenvo {

void TagClearance::Start() {
  // The level is rebuilt after every run; the first one may be built before this starts.
  GameManager::OnLevelCreated.Subscribe(this, [this] {
    Gather(LevelManager::Instance ? LevelManager::Instance->_currentLevelInstance : nullptr);
  });
  subscribed_ = true;
  // Covers a level that was already built before the subscription above.
  Gather(LevelManager::Instance ? LevelManager::Instance->_currentLevelInstance : nullptr);
  boxes_.reserve(texts.size());
}

void TagClearance::OnDestroy() {
  if (subscribed_) GameManager::OnLevelCreated.Unsubscribe(this);
  subscribed_ = false;
}

void TagClearance::Gather(plat::Node* level) {
  // This must come before the clear: the flags in tags_ are the only record of which rectangles to
  // uncull.
  ShowAll();
  tags_.clear();
  settleLeft_ = settleFrames;
  if (!level || level->IsDestroyed()) return;
  for (plat::Canvas* canvas : level->GetComponentsInChildren<plat::Canvas>(true))
    if (!canvas->isScreenSpace()) tags_.push_back({canvas, &canvas->rectTransform(), canvas->node().LifeToken(), false});
}

std::size_t TagClearance::hiddenCount() const {
  std::size_t n = 0;
  for (const Tag& tag : tags_) n += tag.hidden && Alive(tag) ? 1 : 0;
  return n;
}

void TagClearance::SetHidden(Tag& tag, bool hidden) {
  // A tag's raw pointers may be used only while its node lives, so the life test comes before they
  // are touched.
  if (tag.hidden == hidden || !Alive(tag)) return;
  // Not drawn anyway (switched off, or culled by someone else): not ours to show later.
  if (hidden && (!tag.canvas->isActiveAndEnabled() || tag.rect->culled())) return;
  tag.hidden = hidden;
  tag.rect->SetCulled(hidden);
}

void TagClearance::ShowAll() {
  for (Tag& tag : tags_) SetHidden(tag, false);
}

void TagClearance::LateUpdate() {
  // Headless, nobody sees the tags, and measuring texts would load every font.
  if (!plat::Engine::Current().app().drawsFrames) return;
  if (!screen || !screen->IsShown()) {
    ShowAll();
    wasShown_ = false;
    return;
  }
  const glm::ivec2 size(plat::Screen::width(), plat::Screen::height());
  const plat::ScreenInsets insets = plat::Screen::safeArea();
  // The screen coming up, a new size or new insets restart the full settling count, even in the
  // middle of an earlier one.
  if (!wasShown_ || size != screen_ || !(insets == insets_)) settleLeft_ = settleFrames;
  wasShown_ = true;
  screen_ = size;
  insets_ = insets;
  if (settleLeft_ > 0) {
    --settleLeft_;
  } else if (++sinceCheck_ < recheckFrames) {
    return;
  }
  sinceCheck_ = 0;
  Check();
}

void TagClearance::Check() {
  boxes_.clear();
  for (plat::Label* label : texts) {
    // A text that is nearly transparent counts as absent, so a tag under it may show.
    if (!label || !label->isActiveAndEnabled() || label->text.empty() || label->color.a <= 0.01f) continue;
    plat::RectTransform& rt = label->rectTransform();
    if (rt.culled()) continue;
    boxes_.push_back(Grown(rt.PixelRectOf(label->textRect()), marginPixels));
  }
  for (Tag& tag : tags_) {
    if (!Alive(tag)) continue;
    // The rectangle is measured for hidden tags too, otherwise they could never be found clear
    // again.
    const plat::UIRect box = tag.rect->PixelRectOf(tag.rect->cachedRect());
    bool covered = false;
    for (const plat::UIRect& text : boxes_) covered = covered || Meet(box, text);
    SetHidden(tag, covered);
  }
}

}  // namespace Quenvo
