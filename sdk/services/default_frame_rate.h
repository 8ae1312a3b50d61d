#pragma once
// DefaultFrameRate: the frame rate the app runs at from its first scene until
// the loader applies the build settings' own.

namespace Quenvo {

class DefaultFrameRate {
 public:
  static constexpr int kFrameRate = 65;
  static void SetDefaultFrameRate();
  // The run-at-load hook: sets the default only while no frame rate has been
  // chosen yet, so a later scene does not undo the loader's choice.
  static void RunAtLoad();
};

}  // namespace Quenvo
