#include "platform/gui/ui_frame.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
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
  const std::uint64_t version = canvases.empty() ? 0 : canvases.front()->node().scene().structureVersion();
  if (version != gatheredVersion_ || canvases != gatheredCanvases_) {
    if (StillGathered(canvases))
      gatheredVersion_ = version;
    else
      Gather(canvases);
  }
  for (const Tree& t : trees_)
    if (t.canvas->isActiveAndEnabled()) order_.push_back(&t);
  // Insertion sort: stable, in place, and the list is short.
  for (std::size_t i = 1; i < order_.size(); ++i)
    for (std::size_t j = i; j > 0 && DrawsBefore(order_[j]->canvas, order_[j - 1]->canvas); --j) std::swap(order_[j], order_[j - 1]);
  for (const Tree* t : order_) Walk(*t);
}

void UIFrame::Gather(const std::vector<Canvas*>& canvases) {
  gatheredCanvases_.assign(canvases.begin(), canvases.end());
  gatheredVersion_ = canvases.empty() ? 0 : canvases.front()->node().scene().structureVersion();
  trees_.clear();
  entries_.clear();
  for (Canvas* c : canvases) {
    if (!c->isRootCanvas()) continue;
    const auto first = static_cast<std::uint32_t>(entries_.size());
    Flatten(c->node(), -1);
    trees_.push_back(Tree{c, first, static_cast<std::uint32_t>(entries_.size())});
  }
  placed_.resize(entries_.size());
}

void UIFrame::Flatten(Node& n, std::int32_t parent) {
  const auto index = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back(Entry{&n, n.GetComponent<RectTransform>(), n.GetComponent<Selectable>(), n.GetComponent<CanvasGroup>(),
                           n.GetComponent<Graphic>(), parent, 0, n.componentsVersion()});
  for (Node* child : n.children()) Flatten(*child, static_cast<std::int32_t>(index));
  entries_[index].end = static_cast<std::uint32_t>(entries_.size());
}

// Only live nodes are followed (from the canvases and their children lists);
// what was flattened is only compared, never followed.
bool UIFrame::StillGathered(const std::vector<Canvas*>& canvases) const {
  if (canvases != gatheredCanvases_) return false;
  std::size_t t = 0;
  for (Canvas* c : canvases) {
    if (!c->isRootCanvas()) continue;
    if (t >= trees_.size() || trees_[t].canvas != c) return false;
    std::uint32_t i = trees_[t].first;
    if (!Matches(c->node(), i) || i != trees_[t].end) return false;
    ++t;
  }
  return t == trees_.size();
}

bool UIFrame::Matches(const Node& n, std::uint32_t& i) const {
  if (i >= entries_.size()) return false;
  const Entry& e = entries_[i];
  if (e.node != &n || e.componentsVersion != n.componentsVersion()) return false;
  ++i;
  for (const Node* child : n.children())
    if (!Matches(*child, i)) return false;
  return e.end == i;
}

void UIFrame::Walk(const Tree& tree) {
  for (std::uint32_t i = tree.first; i < tree.end;) {
    const Entry& e = entries_[i];
    Node& n = *e.node;
    if (!n.activeInHierarchy() || n.IsDestroyed()) {
      i = e.end;
      continue;
    }
    const bool isRoot = i == tree.first;
    const RectTransform* rt = e.rect;
    // The pressed look changes the node's matrix, so it is applied before the matrix is taken.
    if (Selectable* s = e.selectable; s && s->isActiveAndEnabled()) s->ApplyVisuals();
    glm::mat4 m;
    Inherited in{1.f, true, 0.f};
    if (isRoot) {
      in.pixelsPerUnit = tree.canvas->scaleFactor();
      rt->LayoutAsRoot(screen_);
      m = rt->RootToClip(screen_);
    } else {
      const Entry& up = entries_[static_cast<std::size_t>(e.parent)];
      const Placed& placedUp = placed_[static_cast<std::size_t>(e.parent)];
      in = placedUp.in;
      if (rt) {
        if (up.rect)
          rt->LayoutUnder(*up.rect);
        else
          rt->LayoutAsRoot(screen_);
      }
      m = placedUp.toClip * RectTransform::LocalMatrixOf(n);
    }
    if (rt && rt->culled()) {
      i = e.end;
      continue;
    }
    if (const CanvasGroup* g = e.group; g && g->isActiveAndEnabled()) {
      in.alpha = (g->ignoreParentGroups ? 1.f : in.alpha) * g->alpha;
      in.blocks = (g->ignoreParentGroups || in.blocks) && g->blocksRaycasts;
    }
    if (Graphic* g = e.graphic; g && g->enabled() && rt)
      items_.push_back(UIDrawItem{g, rt, m, in.alpha, in.pixelsPerUnit, in.blocks && g->raycastTarget});
    placed_[i] = Placed{m, in};
    ++i;
  }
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
