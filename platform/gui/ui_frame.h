#pragma once
// UIFrame: one pass over every root canvas that lays the trees out and lists
// their graphics in draw order (canvases by sortingOrder, world-space ones
// first; inside a canvas a node before its children, children in order).
// The event system builds it once a frame, shared by the draw and the next
// input poll. Each canvas's tree shape (which nodes, in which order, with
// which interface components) is kept between frames and gathered again only
// when something in that tree changed shape, or when what is above the canvas
// changed (which decides whether it is a root canvas); a combat level's pooled
// effects come and go every step elsewhere in the scene and cost nothing here.
// A canvas that joins the list is gathered alone; the others keep theirs.
// Activity, layout, groups and visuals are read fresh every frame. Warm frames
// allocate nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/gui/ui_draw_item.h"

namespace plat {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class Node;
class RectTransform;
class Selectable;

class UIFrame {
 public:
  void Build(const std::vector<Canvas*>& canvases, glm::ivec2 screen);
  // The same pass with nothing listed: every tree laid out and every control's
  // look applied in the same order, without the matrices and the draw list
  // that only drawing and hit tests read (items() is empty until the next Build).
  void LayOut(const std::vector<Canvas*>& canvases, glm::ivec2 screen);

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
  };
  // One per listed canvas, in list order; only root canvases have entries.
  struct Tree {
    Canvas* canvas = nullptr;
    std::uint64_t shape = 0;     // the canvas node's shapeVersion when gathered
    std::uint64_t ancestry = 0;  // the newest ownShapeVersion on the node and its ancestors then
    bool root = false;
    bool placesRoot = false;  // the canvas is the first on its node, the one its rectangle is placed by
    std::vector<Entry> entries;  // the canvas's node first, then depth-first
  };
  struct Placed {
    glm::mat4 toClip;
    Inherited in;
  };
  void Relist(const std::vector<Canvas*>& canvases);
  void Refresh(Tree& tree);
  void Flatten(std::vector<Entry>& entries, Node& node, std::int32_t parent);
  void Pass(const std::vector<Canvas*>& canvases, glm::ivec2 screen, bool list);
  // kList: also take matrices and list the draw items (else lay out only).
  template <bool kList>
  void Walk(const Tree& tree);
  glm::mat4 RootToClip(const Tree& tree, const RectTransform& rect);

  std::vector<Canvas*> listed_;      // the canvas list the trees follow
  std::uint64_t checkedVersion_ = 0;  // the scene's structure version the trees were checked at
  std::vector<Tree> trees_;
  std::vector<Tree> spare_;  // trees of canvases that left the list, storage kept for the next
  std::vector<Tree> relisted_;  // scratch of Relist
  std::vector<std::pair<const Canvas*, std::uint32_t>> byCanvas_;  // scratch of Relist
  std::vector<Placed> placed_;  // by entry of the tree being walked
  const Camera* viewCamera_ = nullptr;  // this frame's camera of world-space canvases so far
  glm::mat4 viewProjection_{1.f};
  std::vector<const Tree*> order_;
  std::vector<UIDrawItem> items_;
  glm::ivec2 screen_{1, 1};
};

}  // namespace plat
