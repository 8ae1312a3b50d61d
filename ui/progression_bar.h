#pragma once
// ProgressionBar: the upper HUD's bar from the current level number to the
// next (or a world caption), with a marker that slides along it.
namespace plat {
class Label;
class Node;
class UIImage;
}  // namespace plat

namespace Quenvo {

struct ProgressionBar {
  plat::Node* progressBar = nullptr;  // the widget's root
  plat::Label* currentLevel = nullptr;
  plat::Label* nextLevel = nullptr;
  plat::Label* worldText = nullptr;
  plat::UIImage* progressBarImage = nullptr;  // the fill
  plat::UIImage* playerHeadImage = nullptr;   // the marker
  plat::Node* startTransform = nullptr;       // the bar's two ends, for the marker
  plat::Node* endTransform = nullptr;

  void Init();
  // The fill takes the value as it is; the marker stays between the ends.
  void SetProgression(float progression);
  void Disable();
};

}  // namespace Quenvo
