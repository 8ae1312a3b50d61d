/*
 * Fills the level bar and moves its marker along it. Init shows the widget, resets the progress
 * and chooses between a world caption and two level numbers; SetProgression then updates fill and
 * marker together, and Disable hides the root.
 */
#include "ui/progression_bar.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_image.h"
#include "sdk/levels/level_manager.h"
#include "sdk/localization/language_manager.h"
#include "ui/hud_texts.h"
#include "ui/label_writer.h"
#include "ui/show_node.h"

namespace Quenvo {

void ProgressionBar::Init() {
  SetShown(progressBar, true);
  // The marker goes back to the start with the fill; left where the last run put it, it would
  // show progress on an empty bar.
  SetProgression(0.f);
  const LevelManager* levels = LevelManager::Instance;
  const bool worlds = levels && levels->levelSettings &&
                      levels->levelSettings->levelProgressionType == LevelProgressionType::Step;
  // Both branches set the visibility of all three labels, so a change of progression type leaves
  // no label over from the other form.
  if (worlds) {
    LabelWriter::Show(currentLevel, false);
    LabelWriter::Show(nextLevel, false);
    LabelWriter::Show(worldText, true);
    LabelWriter::Formatted(worldText, LanguageManager::GetText(HudTexts::kWorldCaption), levels->currentWorldNumber);
  } else {
    const std::int32_t level = SavedLevelNumber();
    LabelWriter::Show(currentLevel, true);
    LabelWriter::Show(nextLevel, true);
    LabelWriter::Integer(currentLevel, level);
    // Widened before adding, so the largest 32-bit level number does not overflow.
    LabelWriter::Integer(nextLevel, static_cast<std::int64_t>(level) + 1);
    LabelWriter::Show(worldText, false);
  }
}

void ProgressionBar::SetProgression(float progression) {
  if (progressBarImage) progressBarImage->fillAmount = progression;
  // The fill is already set by now; a missing marker or bar end only leaves the marker where it
  // is.
  if (!playerHeadImage || !startTransform || !endTransform) return;
  const float p = std::clamp(progression, 0.f, 1.f);
  const glm::vec3 start = startTransform->position();
  const glm::vec3 end = endTransform->position();
  // Uses the ends' positions at the time of the call: 0.25 puts the marker a quarter of the way,
  // and 1.2 puts it on the end.
  playerHeadImage->node().SetPosition(start + (end - start) * p);
}

void ProgressionBar::Disable() { SetShown(progressBar, false); }

}  // namespace Quenvo
