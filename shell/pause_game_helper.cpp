/*
 * Holds one pause and its source in static state shared by the whole program, and applies it by
 * setting the time scale to 0 or 1.
 */
#include "shell/pause_game_helper.h"

#include "platform/core/clock.h"
#include "platform/core/engine.h"

bool PauseGameHelper::m_isPaused = false;
const void* PauseGameHelper::m_pauseSource = nullptr;

void PauseGameHelper::PauseGame(bool pause, const void* pauseSource) {
  // While paused, a different source can neither resume nor take over the pause.
  if (m_isPaused && pauseSource != m_pauseSource) return;
  if (pause) {
    // Pauses are not counted: two from the same source are ended by one resume.
    if (m_isPaused) return;
    m_isPaused = true;
    m_pauseSource = pauseSource;
    plat::Time::setTimeScale(0.f);
    return;
  }
  if (m_isPaused) ForceUnpauseGame();
}

void PauseGameHelper::ForceUnpauseGame() {
  m_isPaused = false;
  m_pauseSource = nullptr;
  // The flags are cleared even with no engine running; the clock is touched only when there is
  // one.
  if (plat::Engine::HasCurrent()) plat::Time::setTimeScale(1.f);
}
