#pragma once
// SoundCues: the game's sound effects, by their names in the sound table
// (the clips are the synthesised ones, plat::RegisterSynthClips). Play throttles an effect
// so that eighteen bodies hitting the ground at once make one crunch, not a
// roar; the SoundCues component plays the run's launch whoosh and its win or
// lose jingle as the game events come.
#include <string>

#include "platform/core/component.h"

class SoundCues : public plat::Component {
 public:
  // Names in the sound table (assets/settings/sound_settings.json).
  static constexpr const char* kButton = "Button";
  static constexpr const char* kBuy = "Buy";
  static constexpr const char* kMerge = "Merge";
  static constexpr const char* kLaunch = "Launch";
  static constexpr const char* kDig = "Dig";
  static constexpr const char* kDrop = "Drop";
  static constexpr const char* kBomb = "Bomb";
  static constexpr const char* kCrush = "Crush";
  static constexpr const char* kResist = "Resist";
  static constexpr const char* kHit = "Hit";
  static constexpr const char* kCoin = "Coin";
  static constexpr const char* kWin = "Win";
  static constexpr const char* kLose = "Lose";

  // Shortest real-time gap between two plays of one effect.
  static constexpr float kMinGapSeconds = 0.08f;

  // Plays the effect unless it played less than kMinGapSeconds ago.
  static void Play(const char* name);
  // Forgets when effects last played (a fresh engine).
  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GameManager_OnGameStart();
  void GameManager_OnGameEnd(bool success);
  bool subscribed_ = false;
};
