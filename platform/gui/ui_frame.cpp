#include "platform/gui/ui_frame.h"

#include <algorithm>

#include "platform/core/camera.h"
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

// The newest change to the node itself or to a node above it: a parent
// changed somewhere up the chain, or a component (a canvas among them) came
// or went on one of them. Whether a canvas is a root canvas depends on nothing else.
std::uint64_t AncestryVersion(const Node& node) {
  std::uint64_t v = 0;
  for (const Node* n = &node; n; n = n->parent()) v = std::max(v, n->ownShapeVersion());
  return v;
}
}  // namespace

void UIFrame::Build(const std::vector<Canvas*>& canvases, glm::ivec2 screen) { Pass(canvases, screen, true); }

void UIFrame::LayOut(const std::vector<Canvas*>& canvases, glm::ivec2 screen) { Pass(canvases, screen, false); }

void UIFrame::Pass(const std::vector<Canvas*>& canvases, glm::ivec2 screen, bool list) {
  screen_ = glm::max(screen, glm::ivec2(1));
  items_.clear();
  order_.clear();
  const std::uint64_t version = canvases.empty() ? 0 : canvases.front()->node().scene().structureVersion();
  const bool relisted = canvases != listed_;
  if (relisted) Relist(canvases);
  // Listed canvases are alive, so their nodes and ancestors can be read; the
  // entries of a tree are touched only once its versions say they still hold.
  if (relisted || version != checkedVersion_)
    for (Tree& t : trees_) Refresh(t);
  checkedVersion_ = version;
  for (const Tree& t : trees_)
    if (t.root && t.canvas->isActiveAndEnabled()) order_.push_back(&t);
  // Insertion sort: stable, in place, and the list is short.
  for (std::size_t i = 1; i < order_.size(); ++i)
    for (std::size_t j = i; j > 0 && DrawsBefore(order_[j]->canvas, order_[j - 1]->canvas); --j) std::swap(order_[j], order_[j - 1]);
  viewCamera_ = nullptr;  // cameras move between frames
  for (const Tree* t : order_) {
    if (list)
      Walk<true>(*t);
    else
      Walk<false>(*t);
  }
}

glm::mat4 UIFrame::RootToClip(const Tree& tree, const RectTransform& rect) {
  // RectTransform::RootToClip, with the camera's projection times view taken
  // once a frame instead of once for each of a level's many tags (the same
  // products in the same order, so the same matrix).
  const Canvas& canvas = *tree.canvas;
  if (!tree.placesRoot) return rect.RootToClip(screen_);
  if (canvas.isScreenSpace()) return rect.RootToClip(screen_, &canvas);
  const Camera* camera = canvas.DrawCamera();
  if (!camera) return rect.RootToClip(screen_, &canvas);
  if (camera != viewCamera_) {
    viewCamera_ = camera;
    viewProjection_ = camera->projectionMatrix() * camera->viewMatrix();
  }
  return viewProjection_ * canvas.node().localToWorld();
}

void UIFrame::Relist(const std::vector<Canvas*>& canvases) {
  listed_.assign(canvases.begin(), canvases.end());
  byCanvas_.clear();
  for (std::uint32_t i = 0; i < trees_.size(); ++i) byCanvas_.emplace_back(trees_[i].canvas, i);
  std::sort(byCanvas_.begin(), byCanvas_.end());
  relisted_.clear();
  for (Canvas* c : canvases) {
    const auto it = std::lower_bound(byCanvas_.begin(), byCanvas_.end(), std::pair<const Canvas*, std::uint32_t>(c, 0));
    Tree* kept = it != byCanvas_.end() && it->first == c ? &trees_[it->second] : nullptr;
    if (kept && kept->canvas == c) {
      relisted_.push_back(std::move(*kept));
      kept->canvas = nullptr;  // taken (a canvas listed twice gets a second tree of its own)
      continue;
    }
    if (spare_.empty()) {
      relisted_.emplace_back();
    } else {
      relisted_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
    Tree& fresh = relisted_.back();
    fresh.canvas = c;
    fresh.shape = fresh.ancestry = 0;  // never a node's version: gathered by the next Refresh
    fresh.root = false;
    fresh.entries.clear();
  }
  for (Tree& t : trees_)
    if (t.canvas) {
      t.entries.clear();
      spare_.push_back(std::move(t));
    }
  trees_.swap(relisted_);
  relisted_.clear();
}

void UIFrame::Refresh(Tree& t) {
  Node& node = t.canvas->node();
  const std::uint64_t shape = node.shapeVersion();
  const std::uint64_t ancestry = AncestryVersion(node);
  if (shape == t.shape && ancestry == t.ancestry) return;
  t.shape = shape;
  t.ancestry = ancestry;
  t.root = t.canvas->isRootCanvas();
  t.placesRoot = node.GetComponent<Canvas>() == t.canvas;
  t.entries.clear();
  if (!t.root) return;
  Flatten(t.entries, node, -1);
  if (placed_.size() < t.entries.size()) placed_.resize(t.entries.size());
}

void UIFrame::Flatten(std::vector<Entry>& entries, Node& n, std::int32_t parent) {
  const auto index = static_cast<std::uint32_t>(entries.size());
  entries.push_back(Entry{&n, n.GetComponent<RectTransform>(), n.GetComponent<Selectable>(), n.GetComponent<CanvasGroup>(),
                          n.GetComponent<Graphic>(), parent, 0});
  for (Node* child : n.children()) Flatten(entries, *child, static_cast<std::int32_t>(index));
  entries[index].end = static_cast<std::uint32_t>(entries.size());
}

// One walk for both passes. Listing for drawing also takes each node's matrix,
// the inherited alpha and raycast blocking, and the draw items; the layout-only
// pass leaves those out and keeps every step that leaves something behind, in
// the same order: the pressed look, then the rectangle, and a culled node's
// subtree skipped.
template <bool kList>
void UIFrame::Walk(const Tree& tree) {
  const std::vector<Entry>& entries = tree.entries;
  const auto count = static_cast<std::uint32_t>(entries.size());
  for (std::uint32_t i = 0; i < count;) {
    const Entry& e = entries[i];
    Node& n = *e.node;
    if (!n.activeInHierarchy() || n.IsDestroyed()) {
      i = e.end;
      continue;
    }
    const RectTransform* rt = e.rect;
    // The pressed look changes the node's matrix, so it is applied before the matrix is taken.
    if (Selectable* s = e.selectable; s && s->isActiveAndEnabled()) s->ApplyVisuals();
    glm::mat4 m;
    Inherited in{1.f, true, 0.f};
    if (i == 0) {
      // The scale is read before the root's layout, as it stood when the frame began.
      if constexpr (kList) in.pixelsPerUnit = tree.canvas->scaleFactor();
      // The canvas a tree is kept for is most often the node's first one: no search for it.
      rt->LayoutAsRoot(screen_, tree.placesRoot ? tree.canvas : n.GetComponent<Canvas>());
      if constexpr (kList) m = RootToClip(tree, *rt);
    } else {
      const Entry& up = entries[static_cast<std::size_t>(e.parent)];
      if (rt) {
        if (up.rect)
          rt->LayoutUnder(*up.rect);
        else
          rt->LayoutAsRoot(screen_);
      }
      if constexpr (kList) {
        const Placed& placedUp = placed_[static_cast<std::size_t>(e.parent)];
        in = placedUp.in;
        m = placedUp.toClip * (rt ? rt->LocalMatrix() : RectTransform::LocalMatrixOf(n));
      }
    }
    if (rt && rt->culled()) {
      i = e.end;
      continue;
    }
    if constexpr (kList) {
      if (const CanvasGroup* g = e.group; g && g->isActiveAndEnabled()) {
        in.alpha = (g->ignoreParentGroups ? 1.f : in.alpha) * g->alpha;
        in.blocks = (g->ignoreParentGroups || in.blocks) && g->blocksRaycasts;
      }
      if (Graphic* g = e.graphic; g && g->enabled() && rt)
        items_.push_back(UIDrawItem{g, rt, m, in.alpha, in.pixelsPerUnit, in.blocks && g->raycastTarget});
      placed_[i] = Placed{m, in};
    }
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
