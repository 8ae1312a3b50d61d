#pragma once
// HealthBar: the bar over an enemy. It keeps the value it is given, even
// below 0 for an enemy hit past its last point, and shows it as a fill cut
// to the 0..1 a bar can show.
#include "platform/core/component.h"

namespace plat {
class UIImage;
}

class HealthBar : public plat::Component {
 public:
  plat::UIImage* fill = nullptr;

  float value() const { return value_; }
  void SetValue(float value);

 private:
  float value_ = 1.f;
};
