#pragma once
// SafeAreaFitter: keeps a node clear of what a system UI covers (a notch or
// camera hole, a gesture bar), or makes a backdrop cover the whole screen.
//
// Inside: the node stretches over its parent, inset by the screen's safe-area
// insets; a screen's controls hang under such a node. FullScreen: the node
// stretches over the whole screen whatever its parent's rectangle (dimmers
// and curtains under a safe screen, which must still hide everything). The
// fit is redone when it is enabled and after each frame's updates whenever
// the screen or its insets changed.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace Quenvo {

class SafeAreaFitter : public plat::Component {
 public:
  // Canvas: the whole canvas, insets or not (controls that keep to what the 3D
  // camera shows, which does not move with the insets).
  enum class Mode { Inside, FullScreen, Canvas };
  Mode mode = Mode::Inside;

  void Refit();

 protected:
  void OnEnable() override { Refit(); }
  void LateUpdate() override { Refit(); }

 private:
  glm::vec4 applied_{-1.f};
  bool hasApplied_ = false;
};

}  // namespace Quenvo
