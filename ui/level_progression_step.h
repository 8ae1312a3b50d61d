#pragma once
// LevelProgressionStep: one pin of the upper HUD's step row. Its looks are
// empty, current and complete (overlays on a white base) and it may carry a
// boss or a bonus badge.
#include "platform/core/component.h"

namespace plat {
class Node;
class UIImage;
}  // namespace plat

namespace Quenvo {

class LevelProgressionStep : public plat::Component {
 public:
  plat::Node* parent = nullptr;  // the visual root; back to scale 1 whenever the pin shows
  plat::UIImage* levelStepImage = nullptr;
  plat::UIImage* levelStepCurrentLvlImage = nullptr;
  plat::UIImage* levelStepCompleteLvlImage = nullptr;
  plat::Node* bossPinObject = nullptr;
  plat::Node* bonusPinObject = nullptr;

  void DoShow(bool show);
  void DoEmpty();
  void DoCurrent();
  void DoFill();
  void DoComplete() { DoFill(); }
  void SetNonePin();
  void SetBonusPin();
  void SetBossPin();

 protected:
  void OnEnable() override;

 private:
  void Look(bool current, bool complete);
  void Badges(bool boss, bool bonus);
};

}  // namespace Quenvo
