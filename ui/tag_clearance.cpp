#include "ui/tag_clearance.h"

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_projection.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "ui/screen_ui.h"

namespace Quenvo {
namespace {

// The screen box of a rectangle in a node's local units (an axis-aligned hull of its corners).
plat::UIRect ScreenBox(const plat::RectTransform& rt, const plat::UIRect& local) {
  const glm::mat4 toClip = rt.ToClipMatrix();
  const glm::ivec2 screen(plat::Screen::width(), plat::Screen::height());
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2 c : {local.min(), glm::vec2(local.max().x, local.y), local.max(), glm::vec2(local.x, local.max().y)}) {
    const glm::vec2 p = plat::ClipToPixel(toClip, c, screen);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Meet(const plat::UIRect& a, const plat::UIRect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

}  // namespace

void TagClearance::Start() {
  // The level is rebuilt after every run; the first one may be built before this starts.
  GameManager::OnLevelCreated.Subscribe(this, [this] {
    Gather(LevelManager::Instance ? LevelManager::Instance->_currentLevelInstance : nullptr);
  });
  subscribed_ = true;
  Gather(LevelManager::Instance ? LevelManager::Instance->_currentLevelInstance : nullptr);
  boxes_.reserve(texts.size());
}

void TagClearance::OnDestroy() {
  if (subscribed_) GameManager::OnLevelCreated.Unsubscribe(this);
  subscribed_ = false;
}

void TagClearance::Gather(plat::Node* level) {
  ShowAll();
  tags_.clear();
  if (!level || level->IsDestroyed()) return;
  for (plat::Canvas* canvas : level->GetComponentsInChildren<plat::Canvas>(true))
    if (!canvas->isScreenSpace()) tags_.push_back({canvas, canvas->node().LifeToken(), false});
}

std::size_t TagClearance::hiddenCount() const {
  std::size_t n = 0;
  for (const Tag& tag : tags_) n += tag.hidden && Alive(tag) ? 1 : 0;
  return n;
}

void TagClearance::SetHidden(Tag& tag, bool hidden) {
  if (tag.hidden == hidden || !Alive(tag)) return;
  // A canvas its owner switched off is not ours to switch on later.
  if (hidden && !tag.canvas->enabled()) return;
  tag.hidden = hidden;
  tag.canvas->SetEnabled(!hidden);
}

void TagClearance::ShowAll() {
  for (Tag& tag : tags_) SetHidden(tag, false);
}

void TagClearance::LateUpdate() {
  if (!screen || !screen->IsShown()) {
    ShowAll();
    return;
  }
  boxes_.clear();
  for (plat::Label* label : texts) {
    if (!label || !label->isActiveAndEnabled() || label->text.empty() || label->color.a <= 0.01f) continue;
    plat::RectTransform& rt = label->rectTransform();
    if (rt.culled()) continue;
    plat::UIRect box = ScreenBox(rt, label->textRect());
    box = {box.x - marginPixels, box.y - marginPixels, box.width + 2.f * marginPixels, box.height + 2.f * marginPixels};
    boxes_.push_back(box);
  }
  for (Tag& tag : tags_) {
    if (!Alive(tag)) continue;
    const plat::RectTransform& rt = tag.canvas->rectTransform();
    const plat::UIRect box = ScreenBox(rt, rt.cachedRect());
    bool covered = false;
    for (const plat::UIRect& text : boxes_) covered = covered || Meet(box, text);
    SetHidden(tag, covered);
  }
}

}  // namespace Quenvo
