#pragma once
// SkeletonGameUI: the shell's interface root; the main menu's shop and options
// buttons are bound to its two operations in the scene data.
#include "platform/publisher/interface_root.h"

class SkeletonGameUI : public plat::InterfaceRoot {
 public:
  void ShopButtonClicked();
  void OptionsButtonClicked();
};
