#pragma once
// UIFrame: one pass over every root canvas that lays the trees out and lists
// their graphics in draw order (canvases by sortingOrder, world-space ones
// first; inside a canvas a node before its children, children in order).
// The event system builds one for hit testing when input is read and the
// renderer builds another when it draws, so each sees the placement of its
// moment. Warm frames reuse the lists and allocate nothing.
#include <glm/glm.hpp>
#include <vector>

#include "platform/gui/ui_draw_item.h"

namespace plat {

class Canvas;
class Node;
class RectTransform;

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
  void Walk(Node& node, const RectTransform* parentRect, const glm::mat4& parentToClip, Inherited in, bool isRoot);

  std::vector<Canvas*> order_;
  std::vector<UIDrawItem> items_;
  glm::ivec2 screen_{1, 1};
};

}  // namespace plat
