#pragma once
// ProgressionSteps: the upper HUD's row of pins, one per level of the current
// world: finished levels complete, the level being played marked current,
// bonus and boss levels badged, with the pictures of this world and the next.
#include <vector>

namespace plat {
class Label;
class Node;
class RectTransform;
class UIImage;
}  // namespace plat

namespace Quenvo {

class LevelProgressionStep;

struct ProgressionSteps {
  static constexpr float kLineUnitsPerLevel = 70.f;

  plat::Node* progressStep = nullptr;  // the widget's root
  plat::UIImage* currentEnvironmentImage = nullptr;
  plat::UIImage* nextEnvironmentImage = nullptr;
  plat::Label* worldText = nullptr;
  plat::RectTransform* lineTransform = nullptr;  // grows with the world's level count
  std::vector<LevelProgressionStep*> stepLevelList;  // pin i is level i of the world
  LevelProgressionStep* currentStep = nullptr;

  // With fewer pins than the world has levels the widget shows unchanged.
  void Init();
  void Disable();
};

}  // namespace Quenvo
