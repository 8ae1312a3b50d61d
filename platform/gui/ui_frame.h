#pragma once
// UIFrame: one pass over every root canvas that lays the trees out and lists
// their graphics in draw order (canvases by sortingOrder, world-space ones
// first; inside a canvas a node before its children, children in order).
// The event system builds it once a frame, shared by the draw and the next
// input poll. The trees' shape (which nodes, in which order, with which
// interface components) is kept between frames and gathered again only when
// the scene's structure or the canvas list changes; activity, layout, groups
// and visuals are read fresh every frame. Warm frames allocate nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/gui/ui_draw_item.h"

namespace plat {

class Canvas;
class CanvasGroup;
class Graphic;
class Node;
class RectTransform;
class Selectable;

class UIFrame {
 public:
  void Build(const std::vector<Canvas*>& canvases, glm::ivec2 screen);

  const std::vector<UIDrawItem>& items() const { return items_; }
  glm::ivec2 screen() const { return screen_; }
  // The topmost raycast target under the pixel (the last drawn wins), or null.
  const UIDrawItem* Raycast(glm::vec2 pixel) const;

 private:
  struct Inherited {
    float alpha;
    bool blocks;
    float pixelsPerUnit;
  };
  // A node of a root canvas's tree, in depth-first order (a node before its
  // children), with the interface components it carries.
  struct Entry {
    Node* node;
    RectTransform* rect;
    Selectable* selectable;
    CanvasGroup* group;
    Graphic* graphic;
    std::int32_t parent;  // entry index, -1 for the canvas's own node
    std::uint32_t end;    // one past the last entry of its subtree
    std::uint32_t componentsVersion;  // the node's, when flattened
  };
  struct Tree {
    Canvas* canvas;
    std::uint32_t first, end;
  };
  struct Placed {
    glm::mat4 toClip;
    Inherited in;
  };
  void Gather(const std::vector<Canvas*>& canvases);
  void Flatten(Node& node, std::int32_t parent);
  // Whether the canvases' trees are still what was flattened (the scene's
  // shape moves for any node anywhere: a dig puff, a carved block).
  bool StillGathered(const std::vector<Canvas*>& canvases) const;
  bool Matches(const Node& node, std::uint32_t& index) const;
  void Walk(const Tree& tree);

  std::vector<Canvas*> gatheredCanvases_;
  std::uint64_t gatheredVersion_ = 0;
  std::vector<Tree> trees_;
  std::vector<Entry> entries_;
  std::vector<Placed> placed_;  // by entry, this frame
  std::vector<const Tree*> order_;
  std::vector<UIDrawItem> items_;
  glm::ivec2 screen_{1, 1};
};

}  // namespace plat
