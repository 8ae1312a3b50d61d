#pragma once
// UIEventSystem: the interface's pointer handling, one per engine. It is an
// engine module that the first canvas adds; it keeps the list of canvases and,
// when input is read each frame, lays them out and runs every touch of the
// frame's touch list through hit testing:
//
//   Began      the topmost raycast target under the finger is hit (the last
//              drawn, across canvases by sorting order); the nearest control
//              above it (Button, Toggle, Slider) is pressed if interactable.
//   Moved      a pressed slider follows the finger; a button shows its pressed
//              look only while the finger is over it (within the slop).
//   Ended      released over the pressed control (within the slop): it clicks.
//   Canceled   the press ends without a click.
//
// A touch that begins and ends within one frame is a tap. Every press raises
// OnPointerDown and, when it ends (cancelled or not), OnPointerUp with the node
// that was hit; a release over that same node also raises OnPointerClick.
// These process-wide hooks are for code that is not a control (touch areas,
// analytics); subscribers must unsubscribe.
//
// Input back ends are engine modules too and must be added before the first
// canvas, so that their touches are in the list when this module reads it.
//
// Drivers (tests, the bot) press real controls through the same path with
// Click(node) or ClickAt(pixel); that works headless, as layout and hit tests
// are plain math.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/gui/ui_frame.h"
#include "platform/gui/ui_pointer.h"

namespace plat {

class Button;
class Canvas;
class Graphic;
class Node;
class Scene;
class Selectable;

class UIEventSystem final : public EngineModule {
 public:
  static inline thread_local Event<Node&, const UIPointer&> OnPointerDown{"UIEventSystem.OnPointerDown"};
  static inline thread_local Event<Node&, const UIPointer&> OnPointerUp{"UIEventSystem.OnPointerUp"};
  static inline thread_local Event<Node&, const UIPointer&> OnPointerClick{"UIEventSystem.OnPointerClick"};

  // How far outside a control a release still clicks, in the control's local units.
  float clickSlop = 24.f;

  // The current engine's event system, added on first use.
  static UIEventSystem& Get();
  // The current engine's event system, or null.
  static UIEventSystem* Find();

  // Canvases register themselves while enabled.
  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Whether the finger, as the last input read saw it (the frame it lifts included), is over a raycast target.
  bool IsPointerOverUI(int fingerId) const;
  bool IsPointerOverUI() const;
  // The node the finger's last press or move hit, or null.
  Node* HitNode(int fingerId) const;
  // The node hit by the most recent press, whichever finger.
  Node* lastHitNode() const;

  // The topmost raycast target under a pixel, laid out afresh.
  Graphic* Raycast(glm::vec2 pixel);

  // A full press and release at the centre of the node's rectangle, through
  // hit testing. True when the press reached the node's control (or the node,
  // for a node without one): false when it is inactive, covered or not hit.
  bool Click(Node& node);
  // A full press and release at a pixel; true when a control was clicked.
  bool ClickAt(glm::vec2 pixel);
  // The first active node called `name` that carries a Button, or null.
  static Button* FindButton(Scene& scene, const std::string& name);

  // The pointer path, for back ends that do not go through the touch list.
  void PointerDown(int fingerId, glm::vec2 pixel);
  void PointerMove(int fingerId, glm::vec2 pixel);
  void PointerUp(int fingerId, glm::vec2 pixel);
  void PointerCancel(int fingerId);

  // A control going away drops its press.
  void Forget(const Selectable* selectable);

  // Engine hooks.
  void PollInput(Input& input) override;
  void OnSceneUnload() override;

  // The interface laid out now and listed in draw order, for the overlay pass
  // that draws it. The next input poll hit-tests against this same layout,
  // which is what the player saw, instead of building it again; a poll with no
  // touch to test, and every call from outside the frame, lays it out anew.
  const UIFrame& BuildFrameForDrawing();

 private:
  struct Pointer {
    int fingerId = 0;
    bool down = false;
    bool seen = false;
    glm::vec2 position{0.f};
    glm::vec2 pressPosition{0.f};
    Node* pressNode = nullptr;
    std::weak_ptr<void> pressToken;
    Node* hitNode = nullptr;
    std::weak_ptr<void> hitToken;
    Selectable* pressed = nullptr;
    bool dead = false;  // dropped; removed once no pass over the list is running
  };
  Pointer& PointerFor(int fingerId);
  const Pointer* FindPointer(int fingerId) const;
  void Rebuild();
  void Hit(Pointer& p);
  void Down(Pointer& p, glm::vec2 pixel);
  void Move(Pointer& p, glm::vec2 pixel);
  // Returns whether a control clicked.
  bool Up(Pointer& p, glm::vec2 pixel, bool cancelled);
  void Drop(int fingerId);
  void Compact();
  static UIPointer View(const Pointer& p);
  static Node* Alive(Node* node, const std::weak_ptr<void>& token) { return token.expired() ? nullptr : node; }

  std::vector<Canvas*> canvases_;
  // Held by pointer so that a handler that starts another press (a driver's
  // Click inside a click handler) never moves the one being processed.
  std::vector<std::unique_ptr<Pointer>> pointers_;
  int depth_ = 0;
  UIFrame frame_;
  bool frameDrawn_ = false;  // frame_ is the layout the last draw built, nothing ran since
  Node* lastHit_ = nullptr;
  std::weak_ptr<void> lastHitToken_;
  int nextSyntheticFinger_ = -1000;
};

}  // namespace plat
