/*
 * Maps a pointer position to a value and the value back to anchors. A press or drag is turned into
 * a fraction of the track, then SetNormalizedValue and SetValue clean it, move the fill and
 * handle, and raise the event last, so handlers see a slider that is already up to date.
 */
#include "platform/gui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"

namespace plat {

void Slider::Awake() {
  Selectable::Awake();
  value_ = Clean(value_);
  UpdateVisuals();
}

float Slider::Clean(float v) const {
  // The limits may be given in either order; std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below. Reversed limits still work: from 10 to 0, the value 8
  // gives (8 - 10) / (0 - 10) = 0.2.
  if (maxValue == minValue) return 0.f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float next = Clean(v);
  // Compares cleaned values, so with wholeNumbers a drag from 2.6 to 3.2 stays at 3 and raises
  // nothing.
  if (next == value_) return;
  SetValueWithoutNotify(next);
  onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  // At t = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed.
  if (fillRect) {
    glm::vec2 lo(0.f), hi(1.f);
    if (reversed)
      lo[axis] = 1.f - t;
    else
      hi[axis] = t;
    // SetAnchors lays out the subtree again, and this runs on every visual refresh, so unchanged
    // anchors are left alone.
    if (fillRect->anchorMin() != lo || fillRect->anchorMax() != hi) fillRect->SetAnchors(lo, hi);
  }
  if (handleRect) {
    glm::vec2 lo = handleRect->anchorMin(), hi = handleRect->anchorMax();
    // Equal anchors on the sliding axis make the handle keep its size and follow the point; on the
    // other axis it stretches across its parent.
    lo[axis] = hi[axis] = reversed ? 1.f - t : t;
    lo[1 - axis] = 0.f;
    hi[1 - axis] = 1.f;
    if (handleRect->anchorMin() != lo || handleRect->anchorMax() != hi) handleRect->SetAnchors(lo, hi);
  }
}

const RectTransform& Slider::Track() const {
  // The area the fill (or the handle) moves in, when it is a separate node.
  for (const RectTransform* part : {fillRect, handleRect})
    if (part)
      if (const RectTransform* area = part->ParentRect(); area && area != &rectTransform()) return *area;
  return rectTransform();
}

void Slider::SetFromPointer(const UIPointer& p) {
  const RectTransform& track = Track();
  glm::vec2 local;
  if (!track.ScreenPointToLocalPoint(p.position, local)) return;
  const UIRect r = track.cachedRect();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float span = horizontal ? r.width : r.height;
  if (span <= 0.f) return;
  // The rectangle is relative to the pivot: with width 200 and pivot 0.5, r.x is -100, so local.x
  // = 50 gives 150 / 200 = 0.75.
  float t = horizontal ? (local.x - r.x) / span : (local.y - r.y) / span;
  t = std::clamp(t, 0.f, 1.f);
  SetNormalizedValue(reversed ? 1.f - t : t);
}

void Slider::OnPress(const UIPointer& p) { SetFromPointer(p); }
void Slider::OnDrag(const UIPointer& p) { SetFromPointer(p); }

}  // namespace plat
