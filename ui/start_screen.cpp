/*
 * Sets up the title, hint and tap message when the screen starts, and runs the countdown before a
 * run. Without game settings no hint is shown and the message stays on. LaunchTimerRoutine swaps
 * the message for the timer, counts frame by frame, and puts the message back before it calls the
 * action.
 */
#include "ui/start_screen.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/gui/label.h"
#include "sdk/services/build_settings.h"
#include "ui/label_writer.h"
#include "ui/show_node.h"

namespace Quenvo {

void StartScreen::Start() {
  LabelWriter::Show(startTimerText, false);
  PrintGameName();
  const eTutoOnScreen kind = gameSettings ? gameSettings->tutoOnStartScreen : eTutoOnScreen::None;
  SetVisualTutoOnScreen(kind);
  if (!gameSettings || !gameSettings->disableTapToPlayText) LabelWriter::Show(tapToPlayMessage, true);
}

void StartScreen::PrintGameName() {
  if (buildSettings) LabelWriter::Text(gameTitle, buildSettings->gameName);
}

void StartScreen::SetVisualTutoOnScreen(eTutoOnScreen kind) {
  SetShown(tutoTapSwerve, kind == eTutoOnScreen::TapSwerve);
  SetShown(tutoTapHold, kind == eTutoOnScreen::TapHold);
  SetShown(tutoTapSlide, kind == eTutoOnScreen::TapSlide);
}

plat::Routine StartScreen::LaunchTimerRoutine(std::function<void()> action) {
  LabelWriter::Show(tapToPlayMessage, false);
  LabelWriter::Show(startTimerText, true);
  // A duration of 3 shows 3 while more than 2 seconds remain, then 2, then 1. Zero or less skips
  // the loop and goes straight to the go text.
  float remaining = static_cast<float>(startTimerDuration);
  while (remaining > 0.f) {
    remaining -= plat::Time::deltaTime();
    // The step that runs out shows nothing new; the next one says go.
    if (remaining > 0.f) LabelWriter::Integer(startTimerText, static_cast<std::int64_t>(std::ceil(remaining)));
    co_await plat::NextFrame();
  }
  LabelWriter::Text(startTimerText, kGoText);
  co_await plat::WaitForSeconds(kGoSeconds);
  LabelWriter::Show(startTimerText, false);
  // The message comes back as it was: a game that switched it off keeps it off.
  if (!gameSettings || !gameSettings->disableTapToPlayText) LabelWriter::Show(tapToPlayMessage, true);
  if (action) action();
}

}  // namespace Quenvo
