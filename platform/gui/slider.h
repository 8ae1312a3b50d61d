#pragma once
// Slider: a value between minValue and maxValue set by pressing and dragging
// along the control. The fill rectangle stretches from the start of its parent
// (the fill area) to the value; the handle's anchors follow the value inside
// its parent (the handle area). Without a fill or handle the slider's own
// rectangle is the track.
#include "platform/core/event.h"
#include "platform/gui/selectable.h"

namespace plat {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // A dragged track keeps its size, or the value would drift under the finger.
  Slider() { pressedScale = 1.f; }

  Event<float> onValueChanged{"Slider.onValueChanged"};
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;

  float value() const { return value_; }
  float normalizedValue() const;
  // Clamped (and rounded with wholeNumbers); raises onValueChanged on change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

 protected:
  void Awake() override;
  void OnPress(const UIPointer& p) override;
  void OnDrag(const UIPointer& p) override;
  // Fill and handle follow the value even when they were assigned after it.
  void OnApplyVisuals() override { UpdateVisuals(); }

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const UIPointer& p);
  const RectTransform& Track() const;
  float value_ = 0.f;
};

}  // namespace plat
