/*
 * Lays out the row of step pins for the current world from the level manager's settings. Init
 * shows the row, checks that the data fits the pins, sets look and badge pin by pin, then sizes
 * the line and fills in the caption and the two environment pictures. It reads the state once, so
 * it has to run again after the level or world changes.
 */
#include "ui/progression_steps.h"

#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "sdk/levels/level_manager.h"
#include "sdk/localization/language_manager.h"
#include "ui/environment_pictures.h"
#include "ui/hud_texts.h"
#include "ui/label_writer.h"
#include "ui/show_node.h"
#include "ui/level_progression_step.h"

namespace Quenvo {
namespace {

void Badge(LevelProgressionStep& pin, LevelType type) {
  switch (type) {
    case LevelType::Bonus: pin.SetBonusPin(); break;
    case LevelType::Boss: pin.SetBossPin(); break;
    default: pin.SetNonePin(); break;
  }
}

}  // namespace

void ProgressionSteps::Init() {
  // The row is shown before the checks, so an early return leaves it visible with its earlier
  // contents.
  SetShown(progressStep, true);
  const LevelManager* levels = LevelManager::Instance;
  if (!levels || !levels->levelSettings) return;
  const LevelSettings& settings = *levels->levelSettings;
  const int worldIndex = levels->currentWorldIndex;
  if (worldIndex < 0 || static_cast<std::size_t>(worldIndex) >= settings.worldLevels.size()) return;
  const int pins = static_cast<int>(stepLevelList.size());
  const int count = static_cast<int>(settings.worldLevels[static_cast<std::size_t>(worldIndex)].subLevels.size());
  const int current = levels->currentStepLevelWorldIndex;
  // Pins are never created here: a world with more levels than there are pins leaves the row
  // unchanged.
  if (pins < count) return;

  for (int i = 0; i < pins; ++i) {
    LevelProgressionStep* pin = stepLevelList[static_cast<std::size_t>(i)];
    if (!pin) continue;
    // With 8 pins, 5 levels and current index 2, pins 0 and 1 are filled, pin 2 is current, 3 and
    // 4 are empty and 5 to 7 are hidden.
    if (i > count - 1) {
      pin->DoShow(false);
      continue;
    }
    pin->DoShow(true);
    // Clears the overlays of the last run; a level still to come keeps this look and only gets its
    // badge.
    pin->DoEmpty();
    if (i < current) {
      pin->DoFill();
      pin->SetNonePin();  // finished levels carry no badge
    } else if (i == current) {
      currentStep = pin;
      pin->DoFill();
      Badge(*pin, levels->GetLevelTypeOnStepLevel(i));
    } else {
      Badge(*pin, levels->GetLevelTypeOnStepLevel(i));
    }
  }
  if (current >= 0 && current < pins && stepLevelList[static_cast<std::size_t>(current)]) {
    currentStep = stepLevelList[static_cast<std::size_t>(current)];
    // Replaces the filled look the loop gave this pin; its badge stays.
    currentStep->DoCurrent();
  }
  if (lineTransform)
    lineTransform->SetSizeWithCurrentAnchors(plat::RectTransform::Axis::Horizontal,
                                             static_cast<float>(count) * kLineUnitsPerLevel);
  LabelWriter::Formatted(worldText, LanguageManager::GetText(HudTexts::kWorldCaption), levels->currentWorldNumber);

  // Pictures repeat when there are more worlds than pictures; with none there is nothing to show.
  const auto& pictures = settings.worldEnvironmentSprites;
  const int k = static_cast<int>(pictures.size());
  if (k > 0) {
    const int world = levels->currentWorldNumber;
    // Adding k before the second remainder keeps the index in range for negative input: with k =
    // 3, -1 becomes 2.
    const auto at = [k](int i) { return static_cast<std::size_t>(((i % k) + k) % k); };
    // World numbers count from 1 and pictures from 0, so world - 1 is the current picture and
    // world the next; with three pictures, world 3 shows index 2 and then 0.
    if (currentEnvironmentImage) currentEnvironmentImage->sprite = EnvironmentPictures::Get(pictures[at(world - 1)]);
    if (nextEnvironmentImage) nextEnvironmentImage->sprite = EnvironmentPictures::Get(pictures[at(world)]);
  }
}

void ProgressionSteps::Disable() { SetShown(progressStep, false); }

}  // namespace Quenvo
