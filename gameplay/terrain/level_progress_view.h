#pragma once
// ILevelProgressView: what the level needs from the upper HUD. The HUD
// registers itself with Level::progressView while it lives; with none set the
// level simply shows nothing.
class ILevelProgressView {
 public:
  virtual ~ILevelProgressView() = default;
  // Completion over the win threshold: 1 is the threshold, and it may pass it.
  virtual void SetProgression(float progression) = 0;
};
