#pragma once
// PageSafeArea: the parts of the canvas that the phone's notch, rounded
// corners or gesture bar cover, as the page reads them from CSS
// (env(safe-area-inset-*), in CSS pixels of the canvas). The page hands them
// over through burrowers_set_safe_area() whenever the viewport changes; once a
// frame, Apply() turns them into the engine's pixels, again when the canvas's
// pixel size changed since (an inset is rounded up, so it covers the whole
// strip).
namespace plat {
class Engine;
}

class PageSafeArea {
 public:
  // The one the exported setter fills.
  static PageSafeArea& Page();

  void Set(double top, double bottom, double left, double right, double cssWidth, double cssHeight);
  void Apply(plat::Engine& engine);

 private:
  double top_ = 0, bottom_ = 0, left_ = 0, right_ = 0, cssWidth_ = 0, cssHeight_ = 0;
  bool changed_ = false;
  int appliedWidth_ = -1, appliedHeight_ = -1;
};
