#pragma once
// Manager: the SDK's start-up entry points.

namespace Quenvo {

class Manager {
 public:
  // Starts the analytics back end.
  static void Initialize();
  static bool CallCrossPromoSuccesfully() { return false; }
};

}  // namespace Quenvo
