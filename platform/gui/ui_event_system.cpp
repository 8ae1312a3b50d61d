/*
 * Turns polled touches and direct pointer calls into presses, drags and releases on controls, plus
 * events on the nodes that were hit. Both routes go through Down, Move and Up, which hit-test
 * against the last built frame_, so callers rebuild it before pressing or moving. Nodes are kept
 * with a life token and resolved through Alive, because handlers may destroy them. depth_ counts
 * the calls in progress: a dropped pointer is only marked dead until Compact runs at depth zero,
 * so references held further up the stack stay valid.
 */
#include "platform/gui/ui_event_system.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/selectable.h"

namespace plat {
namespace {

// The nearest enabled control at or above the node.
Selectable* ControlAbove(Node* n) {
  for (; n; n = n->parent())
    if (Selectable* s = n->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

bool Over(const Node* node, glm::vec2 pixel, float slop) {
  // A node that is missing, inactive or without a RectTransform never counts as under the pointer.
  if (!node || !node->activeInHierarchy()) return false;
  const RectTransform* rt = node->GetComponent<RectTransform>();
  return rt && rt->ContainsScreenPoint(pixel, slop);
}

Button* FindButtonIn(Node& n, const std::string& name) {
  // An inactive node hides its whole subtree from the search; a node with the right name but no
  // usable button does not stop it.
  if (n.IsDestroyed() || !n.activeInHierarchy()) return nullptr;
  if (n.name() == name)
    if (Button* b = n.GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  for (Node* c : n.children())
    if (Button* b = FindButtonIn(*c, name)) return b;
  return nullptr;
}

}  // namespace

UIEventSystem& UIEventSystem::Get() {
  Engine& e = Engine::Current();
  if (auto* es = e.FindModule<UIEventSystem>()) return *es;
  return e.AddModule<UIEventSystem>();
}

UIEventSystem* UIEventSystem::Find() {
  // Unlike Get, this never creates the module and accepts having no current engine, so
  // Selectable::OnDisable can call it at such a time.
  return Engine::HasCurrent() ? Engine::Current().FindModule<UIEventSystem>() : nullptr;
}

void UIEventSystem::RegisterCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  // The layout last drawn no longer matches the canvas list, so the next poll may not reuse it.
  frameDrawn_ = false;
}

void UIEventSystem::UnregisterCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
  frameDrawn_ = false;
}

UIEventSystem::Pointer& UIEventSystem::PointerFor(int fingerId) {
  for (auto& p : pointers_)
    if (p->fingerId == fingerId && !p->dead) return *p;
  // Dead entries are passed over, so a finger id reused during a dispatch gets a new Pointer. Each
  // one is allocated separately, so references to the others survive the vector growing.
  pointers_.push_back(std::make_unique<Pointer>());
  pointers_.back()->fingerId = fingerId;
  return *pointers_.back();
}

const UIEventSystem::Pointer* UIEventSystem::FindPointer(int fingerId) const {
  for (auto& p : pointers_)
    if (p->fingerId == fingerId && !p->dead) return p.get();
  return nullptr;
}

UIPointer UIEventSystem::View(const Pointer& p) {
  return UIPointer{p.fingerId, p.position, p.pressPosition, Alive(p.pressNode, p.pressToken)};
}

void UIEventSystem::Rebuild() {
  frame_.Build(canvases_, {Screen::width(), Screen::height()});
  frameDrawn_ = false;
}

const UIFrame& UIEventSystem::BuildFrameForDrawing() {
  Rebuild();
  // Set after Rebuild, which clears it. It lets the next PollInput skip the layout when there are
  // no touches.
  frameDrawn_ = true;
  return frame_;
}

void UIEventSystem::Hit(Pointer& p) {
  const UIDrawItem* item = frame_.Raycast(p.position);
  p.hitNode = item ? &item->graphic->node() : nullptr;
  p.hitToken = item ? item->graphic->node().LifeToken() : std::weak_ptr<void>();
}

void UIEventSystem::Down(Pointer& p, glm::vec2 pixel) {
  p.down = true;
  p.position = p.pressPosition = pixel;
  Hit(p);
  p.pressNode = p.hitNode;
  p.pressToken = p.hitToken;
  p.pressed = nullptr;
  // A press on empty space still leaves the pointer down, but with no node and no control its
  // release raises nothing.
  if (!p.pressNode) return;
  lastHit_ = p.pressNode;
  lastHitToken_ = p.pressToken;
  Selectable* s = ControlAbove(p.pressNode);
  // The search stops at the nearest enabled control even if it is not interactable, so a disabled
  // button inside another control does not pass the press on.
  if (s && s->IsInteractable()) p.pressed = s;
  OnPointerDown.Raise(*p.pressNode, View(p));
  // A handler may have disabled the control (it is then forgotten) or destroyed the node.
  if (p.pressed && Alive(p.pressNode, p.pressToken)) p.pressed->PointerPressed(View(p));
}

void UIEventSystem::Move(Pointer& p, glm::vec2 pixel) {
  p.position = pixel;
  Hit(p);
  // The drag stays with the control that was pressed, wherever the pointer goes; only hitNode
  // follows what is under it.
  if (p.pressed) p.pressed->PointerDragged(View(p), p.pressed->rectTransform().ContainsScreenPoint(pixel, clickSlop));
}

bool UIEventSystem::Up(Pointer& p, glm::vec2 pixel, bool cancelled) {
  // The release point is delivered as a last drag, so a slider ends where the finger lifted.
  if (!cancelled) Move(p, pixel);
  p.down = false;
  const UIPointer view = View(p);
  if (Node* node = Alive(p.pressNode, p.pressToken)) OnPointerUp.Raise(*node, view);
  Selectable* s = p.pressed;  // read after the raise: a handler may have disabled it
  p.pressed = nullptr;
  bool clicked = false;
  if (s) {
    // Interactability is checked again here: a control switched off during the press is released
    // without a click.
    clicked = !cancelled && s->IsInteractable() && s->rectTransform().ContainsScreenPoint(pixel, clickSlop);
    s->PointerReleased(view, clicked);
  }
  // Judged apart from the control's click: this needs the release over the pressed node's own
  // rectangle. The node is resolved again because the click handler may have destroyed it.
  if (!cancelled)
    if (Node* node = Alive(p.pressNode, p.pressToken); node && Over(node, pixel, clickSlop))
      OnPointerClick.Raise(*node, view);
  p.pressNode = nullptr;
  p.pressToken.reset();
  return clicked;
}

void UIEventSystem::Forget(const Selectable* selectable) {
  for (auto& p : pointers_)
    if (p->pressed == selectable) p->pressed = nullptr;
}

void UIEventSystem::Drop(int fingerId) {
  for (auto& p : pointers_)
    if (p->fingerId == fingerId) p->dead = true;
  Compact();
}

void UIEventSystem::Compact() {
  // Callers further up still hold Pointer references; dead entries wait for a Compact at depth
  // zero.
  if (depth_ > 0) return;
  std::erase_if(pointers_, [](const std::unique_ptr<Pointer>& p) { return p->dead; });
}

void UIEventSystem::PollInput(Input& input) {
  ++depth_;
  // Between the last draw and this poll only the clocks and input moved: with
  // no touch to hit-test, that layout is this frame's too.
  // With no touch and no draw (headless) nothing reads the list: the interface
  // is laid out as every frame lays it out, and the hit tests that need the
  // list build it themselves.
  if (!input.touches().empty())
    Rebuild();
  else if (!frameDrawn_)
    frame_.LayOut(canvases_, {Screen::width(), Screen::height()});
  frameDrawn_ = false;
  for (auto& p : pointers_) p->seen = false;
  for (std::size_t i = 0; i < input.touches().size(); ++i) {
    const Touch t = input.touches()[i];
    Pointer& p = PointerFor(t.fingerId);
    p.seen = true;
    switch (t.phase) {
      case TouchPhase::Began:
        // A new touch on a finger still held cancels the old press, so its control gets a release
        // but no click.
        if (p.down) Up(p, p.position, true);
        Down(p, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (p.down) {
          Move(p, t.position);
        } else {
          // A finger that was down before the interface existed only hovers.
          p.position = t.position;
          Hit(p);
        }
        break;
      case TouchPhase::Ended:
        if (!p.down) Down(p, t.position);  // pressed and lifted within one frame: a tap
        // The pointer is not dropped yet: it lives until a poll no longer lists the finger, so
        // IsPointerOverUI still answers for it in the frame of the release.
        Up(p, t.position, false);
        break;
      case TouchPhase::Canceled:
        if (p.down) Up(p, t.position, true);
        // A cancelled finger stops counting as over the interface at once.
        p.hitNode = nullptr;
        break;
    }
  }
  // A finger that vanished from the list without ending is cancelled.
  for (std::size_t i = 0; i < pointers_.size(); ++i) {
    // Reached by index, since a handler run by Up may add a pointer and reallocate the vector.
    Pointer& p = *pointers_[i];
    if (p.seen || p.dead) continue;
    if (p.down) Up(p, p.position, true);
    p.dead = true;
  }
  --depth_;
  Compact();
}

void UIEventSystem::OnSceneUnload() {
  frameDrawn_ = false;
  for (auto& p : pointers_) {
    // Presses are discarded without a release or any event, unlike a cancel.
    p->pressed = nullptr;
    p->dead = true;
  }
  lastHit_ = nullptr;
  lastHitToken_.reset();
  Compact();
}

bool UIEventSystem::IsPointerOverUI(int fingerId) const {
  const Pointer* p = FindPointer(fingerId);
  return p && Alive(p->hitNode, p->hitToken) != nullptr;
}

bool UIEventSystem::IsPointerOverUI() const {
  for (auto& p : pointers_)
    if (!p->dead && Alive(p->hitNode, p->hitToken)) return true;
  return false;
}

Node* UIEventSystem::HitNode(int fingerId) const {
  const Pointer* p = FindPointer(fingerId);
  return p ? Alive(p->hitNode, p->hitToken) : nullptr;
}

Node* UIEventSystem::lastHitNode() const { return Alive(lastHit_, lastHitToken_); }

Graphic* UIEventSystem::Raycast(glm::vec2 pixel) {
  // Builds a new frame first, so the answer reflects changes made since the last draw.
  Rebuild();
  const UIDrawItem* item = frame_.Raycast(pixel);
  return item ? item->graphic : nullptr;
}

void UIEventSystem::PointerDown(int fingerId, glm::vec2 pixel) {
  ++depth_;
  Rebuild();
  Pointer& p = PointerFor(fingerId);
  if (p.down) Up(p, p.position, true);
  Down(p, pixel);
  --depth_;
}

void UIEventSystem::PointerMove(int fingerId, glm::vec2 pixel) {
  ++depth_;
  Rebuild();
  Pointer& p = PointerFor(fingerId);
  if (p.down)
    Move(p, pixel);
  else
    p.position = pixel;
  --depth_;
}

void UIEventSystem::PointerUp(int fingerId, glm::vec2 pixel) {
  ++depth_;
  Rebuild();
  Pointer& p = PointerFor(fingerId);
  // An up without a down is treated as a tap at that point.
  if (!p.down) Down(p, pixel);
  Up(p, pixel, false);
  --depth_;
  // Must follow the decrement: with depth_ still raised, Compact would return early and leave the
  // dead pointer in the list.
  Drop(fingerId);
}

void UIEventSystem::PointerCancel(int fingerId) {
  ++depth_;
  // No rebuild is needed, as a cancelled Up does no hit-testing. An unknown finger gets a pointer
  // here that is dropped again below.
  Pointer& p = PointerFor(fingerId);
  if (p.down) Up(p, p.position, true);
  --depth_;
  Drop(fingerId);
}

bool UIEventSystem::Click(Node& node) {
  if (!node.activeInHierarchy() || node.IsDestroyed()) return false;
  const RectTransform* rt = node.GetComponent<RectTransform>();
  if (!rt) return false;
  ++depth_;
  Rebuild();
  // Taps the centre of the node through the normal hit test, so a graphic covering that point
  // takes the press and the result is false.
  const glm::vec2 pixel = rt->LocalToScreenPoint(rt->cachedRect().center());
  // Ids count downwards, so successive simulated taps do not share one.
  const int id = nextSyntheticFinger_--;
  Pointer& p = PointerFor(id);
  Down(p, pixel);
  const Selectable* target = node.GetComponent<Selectable>();
  // Read before Up, which clears both pressed and pressNode. A node without a Selectable is judged
  // by whether the pressed node lies under it.
  const bool reached = target ? p.pressed == target : (p.pressNode && p.pressNode->IsChildOf(&node));
  const bool clicked = Up(p, pixel, false);
  --depth_;
  Drop(id);
  return reached && (clicked || !target);
}

bool UIEventSystem::ClickAt(glm::vec2 pixel) {
  ++depth_;
  Rebuild();
  const int id = nextSyntheticFinger_--;
  Pointer& p = PointerFor(id);
  Down(p, pixel);
  // True only when a control was clicked; hitting a plain graphic gives false.
  const bool clicked = Up(p, pixel, false);
  --depth_;
  Drop(id);
  return clicked;
}

Button* UIEventSystem::FindButton(Scene& scene, const std::string& name) {
  // Roots are searched in order and depth first, so the first match wins when names repeat.
  for (Node* root : scene.roots())
    if (Button* b = FindButtonIn(*root, name)) return b;
  return nullptr;
}

}  // namespace plat
