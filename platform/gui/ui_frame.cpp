#include "platform/gui/ui_frame.h"

#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/selectable.h"
#include "platform/gui/ui_projection.h"

namespace plat {
namespace {
// World-space canvases go under the screen-space ones; then sorting order.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->isScreenSpace() != b->isScreenSpace()) return !a->isScreenSpace();
  return a->sortingOrder < b->sortingOrder;
}
}  // namespace

void UIFrame::Build(const std::vector<Canvas*>& canvases, glm::ivec2 screen) {
  screen_ = glm::max(screen, glm::ivec2(1));
  items_.clear();
  order_.clear();
  for (Canvas* c : canvases)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) order_.push_back(c);
  // Insertion sort: stable, in place, and the list is short.
  for (std::size_t i = 1; i < order_.size(); ++i)
    for (std::size_t j = i; j > 0 && DrawsBefore(order_[j], order_[j - 1]); --j) std::swap(order_[j], order_[j - 1]);
  for (Canvas* c : order_) Walk(c->node(), nullptr, glm::mat4(1.f), Inherited{1.f, true, c->scaleFactor()}, true);
}

void UIFrame::Walk(Node& n, const RectTransform* parentRect, const glm::mat4& parentToClip, Inherited in, bool isRoot) {
  if (!n.activeInHierarchy() || n.IsDestroyed()) return;
  const RectTransform* rt = n.GetComponent<RectTransform>();
  // The pressed look changes the node's matrix, so it is applied before the matrix is taken.
  if (Selectable* s = n.GetComponent<Selectable>(); s && s->isActiveAndEnabled()) s->ApplyVisuals();
  glm::mat4 m;
  if (isRoot) {
    rt->LayoutAsRoot(screen_);
    m = rt->RootToClip(screen_);
  } else {
    if (rt) {
      if (parentRect)
        rt->LayoutUnder(*parentRect);
      else
        rt->LayoutAsRoot(screen_);
    }
    m = parentToClip * RectTransform::LocalMatrixOf(n);
  }
  if (rt && rt->culled()) return;
  if (const CanvasGroup* g = n.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
    in.alpha = (g->ignoreParentGroups ? 1.f : in.alpha) * g->alpha;
    in.blocks = (g->ignoreParentGroups || in.blocks) && g->blocksRaycasts;
  }
  if (Graphic* g = n.GetComponent<Graphic>(); g && g->enabled() && rt)
    items_.push_back(UIDrawItem{g, rt, m, in.alpha, in.pixelsPerUnit, in.blocks && g->raycastTarget});
  for (Node* child : n.children()) Walk(*child, rt, m, in, false);
}

const UIDrawItem* UIFrame::Raycast(glm::vec2 pixel) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->raycast) continue;
    glm::vec2 local;
    if (PixelToLocal(it->toClip, pixel, screen_, local) && it->rect->cachedRect().Contains(local)) return &*it;
  }
  return nullptr;
}

}  // namespace plat
