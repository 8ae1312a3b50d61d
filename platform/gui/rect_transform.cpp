/*
 * Derives a rectangle's size and its node's local position from the parent's rectangle, the
 * anchors and the pivot, then maps between that local space, the canvas and screen pixels. Layout
 * is pulled on demand: EnsureLayout climbs to the topmost rectangle of the chain and lays out
 * downwards to this one, whereas setters that alter size or pivot also push the change to the
 * children. The node's position is shared with outside code, so each pass first takes in a move
 * made directly on the node. Conversions build their matrices from the nodes on every call, and
 * only the root canvas lookup is cached.
 */
#include "platform/gui/rect_transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/ui_projection.h"

namespace plat {
namespace {
glm::ivec2 CurrentScreen() { return {Screen::width(), Screen::height()}; }

// The axis-aligned hull of the rectangle's corners on the screen.
UIRect PixelBounds(const glm::mat4& toClip, const UIRect& r, glm::ivec2 screen) {
  // Starts inverted so that the first corner sets both bounds. All four corners are needed because
  // a rotated rectangle can have its extremes at any of them.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2 c : {r.min(), glm::vec2(r.x + r.width, r.y), r.max(), glm::vec2(r.x, r.y + r.height)}) {
    const glm::vec2 p = ClipToPixel(toClip, c, screen);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

void RectTransform::Awake() { EnsureLayout(); }

// Looks only at the direct parent: a node without a RectTransform in between ends the chain, and
// this rectangle is then laid out as a root.
RectTransform* RectTransform::ParentRect() const {
  Node* p = node().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// writtenLocal_ is the position the last layout left on the node, so a difference means someone
// else moved it. The move is turned into an anchored position against the old anchorRef_, which is
// why this must run before anchorRef_ is recomputed.
void RectTransform::SyncFromNode() const {
  const glm::vec2 local(node().localPosition());
  if (local != writtenLocal_) {
    anchoredPosition_ = local - anchorRef_;
    writtenLocal_ = local;
  }
}

void RectTransform::LayoutAsRoot(glm::ivec2 screen) const { LayoutAsRoot(screen, node().GetComponent<Canvas>()); }

void RectTransform::LayoutAsRoot(glm::ivec2 screen, const Canvas* canvas) const {
  SyncFromNode();
  if (canvas && canvas->isScreenSpace()) {
    canvas->PlaceOnScreen(screen);
    size_ = canvas->CanvasSize(screen);
  } else {
    size_ = sizeDelta_;
  }
  // A root's position belongs to its node alone; the anchored position is just the local position.
  anchorRef_ = glm::vec2(0.f);
  // Read back after PlaceOnScreen, so that the canvas's own placement is not mistaken for an
  // outside move by the next SyncFromNode.
  writtenLocal_ = glm::vec2(node().localPosition());
  anchoredPosition_ = writtenLocal_;
}

// The parent must be laid out already, as its size_ is used as it stands. With a parent 200 wide
// and pivot 0.5, anchors 0.25 to 0.75, own pivot 0 and sizeDelta 20, the width is 200 * 0.5 + 20 =
// 120 and the anchor reference -100 + 50 = -50.
void RectTransform::LayoutUnder(const RectTransform& parent) const {
  SyncFromNode();
  const glm::vec2 ps = parent.size_;
  size_ = ps * (anchorMax_ - anchorMin_) + sizeDelta_;
  anchorRef_ = -parent.pivot_ * ps + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  const glm::vec2 local = anchorRef_ + anchoredPosition_;
  const glm::vec3& current = node().localPosition();
  // The node is written only when x or y really differs, and its z is kept because layout works in
  // the plane alone.
  if (local.x != current.x || local.y != current.y) node().SetLocalPosition(glm::vec3(local, current.z));
  writtenLocal_ = local;
}

void RectTransform::EnsureLayout() const {
  if (const RectTransform* p = ParentRect()) {
    p->EnsureLayout();
    LayoutUnder(*p);
  } else {
    LayoutAsRoot(CurrentScreen());
  }
}

// Parents go before their children, since LayoutUnder reads the size just computed. A child
// without a RectTransform ends that branch, so rectangles below it are not visited.
void RectTransform::RelayoutChildren() const {
  for (Node* child : node().children()) {
    if (child->IsDestroyed()) continue;
    if (const RectTransform* rt = child->GetComponent<RectTransform>()) {
      rt->LayoutUnder(*this);
      rt->RelayoutChildren();
    }
  }
}

void RectTransform::Changed() {
  EnsureLayout();
  RelayoutChildren();
}

glm::vec2 RectTransform::anchoredPosition() const {
  SyncFromNode();
  return anchoredPosition_;
}

// The anchored position and sizeDelta_ are kept, so the rectangle itself moves or resizes. With a
// parent 200 wide, sizeDelta 50 and both anchors at 0.5, setting the minimum to 0 widens it from
// 50 to 150.
void RectTransform::SetAnchorMin(glm::vec2 v) {
  EnsureLayout();
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  EnsureLayout();
  anchorMax_ = v;
  Changed();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  EnsureLayout();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void RectTransform::SetPivot(glm::vec2 v) {
  EnsureLayout();
  pivot_ = v;
  Changed();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  EnsureLayout();
  sizeDelta_ = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  // Lay out first so that a position the node was given directly is taken in before it is replaced.
  EnsureLayout();
  anchoredPosition_ = v;
  // The children need no relayout: their local positions depend on this rectangle's size and
  // pivot, not on where it lies.
  EnsureLayout();
}

// Solves the size formula of LayoutUnder for sizeDelta_. For a size of 120 under a parent 200 wide
// with anchors 0 to 0.5, the delta is 120 - 100 = 20; without a parent rectangle it is the size
// itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  EnsureLayout();
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const RectTransform* p = ParentRect();
  const float parentSize = p ? p->size_[i] : 0.f;
  sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  Changed();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  // Takes in any direct move of the node first; otherwise the sync inside Changed would overwrite
  // the anchored position set below.
  EnsureLayout();
  anchorMin_ = glm::vec2(0.f);
  anchorMax_ = glm::vec2(1.f);
  sizeDelta_ = glm::vec2(-(left + right), -(bottom + top));
  // The pivot offset that keeps the insets, whatever the pivot.
  anchoredPosition_ = glm::vec2(left * (1.f - pivot_.x) - right * pivot_.x, bottom * (1.f - pivot_.y) - top * pivot_.y);
  Changed();
}

UIRect RectTransform::rect() const {
  EnsureLayout();
  return cachedRect();
}

// feedbackScale_ enters only this matrix and is not written to the node, so the node's localScale
// stays as it was set. It leaves z alone.
glm::mat4 RectTransform::LocalMatrix() const {
  const Node& n = node();
  return glm::translate(glm::mat4(1.f), n.localPosition()) * glm::toMat4(n.localRotation()) *
         glm::scale(glm::mat4(1.f), n.localScale() * glm::vec3(feedbackScale_, feedbackScale_, 1.f));
}

glm::mat4 RectTransform::LocalMatrixOf(const Node& n) {
  if (const RectTransform* rt = n.GetComponent<RectTransform>()) return rt->LocalMatrix();
  return glm::translate(glm::mat4(1.f), n.localPosition()) * glm::toMat4(n.localRotation()) *
         glm::scale(glm::mat4(1.f), n.localScale());
}

glm::mat4 RectTransform::RootToClip(glm::ivec2 screen) const { return RootToClip(screen, node().GetComponent<Canvas>()); }

glm::mat4 RectTransform::RootToClip(glm::ivec2 screen, const Canvas* canvas) const {
  if (canvas && !canvas->isScreenSpace()) {
    const Camera* cam = canvas->DrawCamera();
    if (!cam) return glm::mat4(0.f);  // nothing to draw with: everything collapses to a point
    return cam->projectionMatrix() * cam->viewMatrix() * node().localToWorld();
  }
  if (canvas) {
    // The placement PlaceOnScreen gives the node, built from `screen` so that a
    // drawable of another size than the engine's screen still lays out consistently.
    const float scale = canvas->FitScreen(screen).scale;
    // The canvas origin lands in the middle of the screen, at pixel (960, 540) for 1920 by 1080,
    // and canvas units are then scaled to pixels.
    return PixelToClip(screen) * glm::translate(glm::mat4(1.f), glm::vec3(glm::vec2(screen) * 0.5f, 0.f)) *
           glm::scale(glm::mat4(1.f), glm::vec3(scale, scale, 1.f));
  }
  // Outside any canvas world positions are taken as pixels.
  return PixelToClip(screen) * node().localToWorld();
}

const Node* RectTransform::CanvasNode() const {
  // Only the topmost canvas has none above it, so the root canvas's node is that of rootCanvas().
  const Canvas* c = rootCanvas();
  return c ? &c->node() : nullptr;
}

// `top` itself is left out, because RootToClip already contains the root's placement. Each
// ancestor is multiplied on the left, so a point passes through the innermost transform first; a
// null `top` takes in the whole chain.
glm::mat4 RectTransform::MatrixUpTo(const Node& n, const Node* top) {
  glm::mat4 m(1.f);
  for (const Node* k = &n; k && k != top; k = k->parent()) m = LocalMatrixOf(*k) * m;
  return m;
}

glm::mat4 RectTransform::ToClipMatrix() const {
  EnsureLayout();
  const glm::ivec2 screen = CurrentScreen();
  const Node* top = CanvasNode();
  if (!top) return PixelToClip(screen) * MatrixUpTo(node(), nullptr);
  return top->GetComponent<RectTransform>()->RootToClip(screen) * MatrixUpTo(node(), top);
}

// The cached answer is keyed by the highest ownShapeVersion from this node up to the top, so it
// stays right only as long as any relevant change on that chain alters the maximum. Walking the
// chain for versions avoids the component lookups.
Canvas* RectTransform::rootCanvas() const {
  std::uint64_t ancestry = 0;
  for (const Node* n = &node(); n; n = n->parent()) ancestry = std::max(ancestry, n->ownShapeVersion());
  // A node being destroyed sees its ancestors' components go one by one: no cache then.
  if (ancestry == rootCanvasAncestry_ && !node().IsDestroyed()) return rootCanvas_;
  Canvas* found = nullptr;
  // The walk does not stop at the first canvas: the last one found is the topmost, so nested
  // canvases resolve to the outermost.
  for (Node* n = &node(); n; n = n->parent())
    if (auto* c = n->GetComponent<Canvas>()) found = c;
  rootCanvas_ = found;
  // While the node is being destroyed the result is stored under kNotFound rather than its real
  // key, so it is not picked up as a cached answer for that chain.
  rootCanvasAncestry_ = node().IsDestroyed() ? kNotFound : ancestry;
  return found;
}

float RectTransform::pixelsPerUnit() const {
  const Canvas* c = rootCanvas();
  return c ? c->scaleFactor() : 1.f;
}

glm::vec2 RectTransform::LocalToScreenPoint(glm::vec2 local) const {
  return ClipToPixel(ToClipMatrix(), local, CurrentScreen());
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 pixel, glm::vec2& local) const {
  return PixelToLocal(ToClipMatrix(), pixel, CurrentScreen(), local);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 pixel, float margin) const {
  glm::vec2 local;
  // The order matters: `local` is meaningful only if the conversion succeeded, and the conversion
  // also runs the layout that makes cachedRect current.
  return ScreenPointToLocalPoint(pixel, local) && cachedRect().Contains(local, margin);
}

UIRect RectTransform::pixelRect() const {
  const glm::mat4 m = ToClipMatrix();  // lays the tree out first, so the rectangle is current
  return PixelBounds(m, cachedRect(), CurrentScreen());
}

UIRect RectTransform::PixelRectOf(const UIRect& local) const { return PixelBounds(ToClipMatrix(), local, CurrentScreen()); }

UIRect RectTransform::canvasRect() const {
  EnsureLayout();
  const Node* top = CanvasNode();
  const glm::mat4 m = MatrixUpTo(node(), top);
  const UIRect r = cachedRect();
  const UIRect rootRect = top ? top->GetComponent<RectTransform>()->cachedRect() : UIRect{};
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2 c : {r.min(), glm::vec2(r.x + r.width, r.y), r.max(), glm::vec2(r.x, r.y + r.height)}) {
    const glm::vec2 p(m * glm::vec4(c, 0.f, 1.f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Measured from the root rectangle's lower-left corner instead of its pivot: with the root
  // starting at x = -960, a left edge at -860 is reported as 100.
  return {lo.x - rootRect.x, lo.y - rootRect.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace plat
