#pragma once
// DigMeter: how much of the level is dug during a run, with the share needed
// to win marked on the track, whatever progress widget the HUD shows. It is
// fed what the progress bar is fed, completion over the share needed (1 is
// the threshold), and shows the share itself, so the mark never moves with it.
#include <cstdint>

namespace plat {
class Label;
class Node;
class RectTransform;
class UIImage;
}  // namespace plat

namespace Quenvo {

struct DigMeter {
  plat::Node* root = nullptr;
  plat::UIImage* fill = nullptr;           // fill amount: the share dug
  plat::RectTransform* mark = nullptr;     // the needed share, along the track
  plat::RectTransform* track = nullptr;
  plat::Label* dugText = nullptr;          // "Dug 45%"

  // Shown empty for a run whose win needs more than `threshold` of the blocks.
  void Init(float threshold);
  void SetProgression(float progression);
  void Hide();

  float markShare() const { return markShare_; }
  float dugShare() const { return dug_; }
  // Whole percent of a share, held to 0..100.
  static std::int64_t Percent(float share);

 private:
  float threshold_ = 0.f;     // as the level has it: progression x threshold is the share dug
  float markShare_ = 0.f;
  float dug_ = 0.f;
  std::int64_t shownPercent_ = -1;
};

}  // namespace Quenvo
