#pragma once
// PauseGameHelper: pauses the game by stopping scaled time. Whoever paused is
// the only one who can resume; requests from anyone else while paused are
// ignored, so a window that did not pause the game cannot unpause it.

class PauseGameHelper {
 public:
  static bool IsPaused() { return m_isPaused; }
  static void PauseGame(bool pause, const void* pauseSource);
  // Clears the pause whoever made it; time runs at normal speed again.
  static void ForceUnpauseGame();

 private:
  static bool m_isPaused;
  static const void* m_pauseSource;
};
