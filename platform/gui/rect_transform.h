#pragma once
// RectTransform: where an interface node sits inside its parent's rectangle.
//
// Anchors are two normalised points of the parent's rectangle; when they are
// equal the node keeps its size (sizeDelta) and follows that point, when they
// differ the node stretches between them and sizeDelta is added to the span.
// The pivot is the node's own origin, as a normalised point of its rectangle;
// anchoredPosition is the pivot's offset from the anchor reference point.
//
// The node's own transform stays the source of truth for placement: layout
// writes the pivot's position into the node's local position, so scale and
// rotation (about z) of the node and tweens of its position work as for any
// node, and world positions of interface nodes are screen pixels on a
// screen-space canvas. Moving the node directly moves its anchored position.
//
// Setters re-lay out the node's subtree at once, so positions read straight
// after a change are current. Child order is draw order.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/gui/ui_rect.h"

namespace plat {

class Canvas;
class Node;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;

  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  // Sets the rectangle's size along one axis whatever the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Stretches over the whole parent, inset by the given margins in canvas units.
  void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);

  // The rectangle in the node's local units, relative to the pivot.
  UIRect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // Axis-aligned bounds in the root canvas's units, origin at its lower-left corner.
  UIRect canvasRect() const;
  // Axis-aligned bounds on the screen, in pixels from the lower-left corner.
  UIRect pixelRect() const;
  // The same for a rectangle in the node's local units (a label's textRect()).
  UIRect PixelRectOf(const UIRect& local) const;
  glm::vec2 LocalToScreenPoint(glm::vec2 local) const;
  // False when the point cannot be mapped onto the node's plane.
  bool ScreenPointToLocalPoint(glm::vec2 pixel, glm::vec2& local) const;
  // `margin` grows the rectangle, in local units.
  bool ContainsScreenPoint(glm::vec2 pixel, float margin = 0.f) const;

  // The canvas at the top of this node's interface tree, or null.
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit, used to rasterise text at the right size.
  float pixelsPerUnit() const;
  // Local units to clip space, freshly computed up the parent chain.
  glm::mat4 ToClipMatrix() const;

  // A culled node and its subtree are neither drawn nor hit (a label whose 3D anchor is behind the camera).
  void SetCulled(bool culled) { culled_ = culled; }
  bool culled() const { return culled_; }

  // --- Used by the frame builder and by selectables ---
  // The parent node's RectTransform, or null for a layout root.
  RectTransform* ParentRect() const;
  void LayoutAsRoot(glm::ivec2 screen) const;
  // The same for a caller that knows the node's first canvas (null: it has none).
  void LayoutAsRoot(glm::ivec2 screen, const Canvas* canvas) const;
  void LayoutUnder(const RectTransform& parent) const;
  // Lays out this node from the top of its tree down.
  void EnsureLayout() const;
  // The rectangle of the last layout, without refreshing it.
  UIRect cachedRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
  // Local units to the parent's units: the node's transform with the press feedback scale.
  glm::mat4 LocalMatrix() const;
  // The transform of any node, with the feedback scale when it has a RectTransform.
  static glm::mat4 LocalMatrixOf(const Node& node);
  // Local units of `node` to those of its ancestor `top` (null: to the world).
  static glm::mat4 MatrixUpTo(const Node& node, const Node* top);
  // Canvas units to clip space, for the node of a root canvas.
  glm::mat4 RootToClip(glm::ivec2 screen) const;
  glm::mat4 RootToClip(glm::ivec2 screen, const Canvas* canvas) const;  // `canvas` as for LayoutAsRoot
  // Extra scale about the pivot for pressed buttons; it leaves the node's own scale alone.
  void SetFeedbackScale(float s) { feedbackScale_ = s; }
  float feedbackScale() const { return feedbackScale_; }

 protected:
  void Awake() override;

 private:
  void SyncFromNode() const;
  void RelayoutChildren() const;
  void Changed();
  // The node of the root canvas above (or at) this node, or null.
  const Node* CanvasNode() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.f, 100.f};
  mutable glm::vec2 anchoredPosition_{0.f};
  // Layout cache: the anchor reference point and size of the last layout, and
  // the local position it wrote (to notice when someone moved the node).
  mutable glm::vec2 anchorRef_{0.f};
  mutable glm::vec2 size_{100.f, 100.f};
  mutable glm::vec2 writtenLocal_{0.f};
  float feedbackScale_ = 1.f;
  bool culled_ = false;
  // rootCanvas() as last found, and the newest change on this node and its
  // ancestors then (a parent or a component that came or went): labels ask
  // for it every frame, and finding it anew is a type test of every component
  // up the chain.
  mutable Canvas* rootCanvas_ = nullptr;
  mutable std::uint64_t rootCanvasAncestry_ = kNotFound;
  static constexpr std::uint64_t kNotFound = ~std::uint64_t{0};  // no version ever reaches it
};

}  // namespace plat
