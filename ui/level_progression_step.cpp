/*
 * Switches the overlays and badges of one step pin. The public calls reduce to two helpers, Look
 * and Badges, which set both of their nodes every time, so a new state fully replaces the previous
 * one in whatever order the calls come.
 */
#include "ui/level_progression_step.h"

#include "platform/core/node.h"
#include "platform/gui/ui_image.h"
#include "ui/show_node.h"

namespace Quenvo {
namespace {
void ShowImage(plat::UIImage* image, bool shown) {
  if (image) image->node().SetActive(shown);
}
}  // namespace

void LevelProgressionStep::OnEnable() {
  if (parent) parent->SetLocalScale(glm::vec3(1.f));
}

void LevelProgressionStep::DoShow(bool show) { node().SetActive(show); }

// Look and badge are independent: changing one leaves the other as it was, so a reused pin needs
// both set.
void LevelProgressionStep::Look(bool current, bool complete) {
  if (levelStepImage) levelStepImage->color = glm::vec4(1.f);
  ShowImage(levelStepCurrentLvlImage, current);
  ShowImage(levelStepCompleteLvlImage, complete);
}

void LevelProgressionStep::DoEmpty() { Look(false, false); }
void LevelProgressionStep::DoCurrent() { Look(true, false); }
void LevelProgressionStep::DoFill() { Look(false, true); }

void LevelProgressionStep::Badges(bool boss, bool bonus) {
  SetShown(bossPinObject, boss);
  SetShown(bonusPinObject, bonus);
}

void LevelProgressionStep::SetNonePin() { Badges(false, false); }
void LevelProgressionStep::SetBossPin() { Badges(true, false); }
void LevelProgressionStep::SetBonusPin() { Badges(false, true); }

}  // namespace Quenvo
