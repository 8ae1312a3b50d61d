#pragma once
// CanvasGroup: controls a whole subtree at once. Its alpha multiplies the
// opacity of every graphic below it (groups nest by multiplying); with
// interactable off the buttons, toggles and sliders below ignore the pointer;
// with blocksRaycasts off the graphics below are not hit at all, so touches
// go through to whatever lies underneath.
#include "platform/core/component.h"

namespace plat {

class Node;

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the groups above this one from applying to its subtree.
  bool ignoreParentGroups = false;

  // Whether the groups on `node` and above let its selectables react.
  static bool AllowsInteraction(const Node& node);
};

}  // namespace plat
