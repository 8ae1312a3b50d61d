/*
 * Plays named sound effects and drops a repeat that comes too soon after the same effect last
 * played. Play keeps the play times in a per-thread table. The handlers subscribed in Awake go
 * through Play as well.
 */
#include "app/content/sound_cues.h"

#include <array>
#include <cstring>

#include "platform/core/clock.h"
#include "sdk/events/game_manager.h"
#include "sdk/services/sound_manager.h"

namespace {

struct LastPlay {
  const char* name = nullptr;
  float at = -1.f;
};
// One slot per effect name; the table has a dozen.
// Per thread: a level proved off the frame plays (silently) on its own.
thread_local std::array<LastPlay, 24> lastPlays;

}  // namespace

void SoundCues::Play(const char* name) {
  const float now = plat::Time::realtimeSinceStartup();
  LastPlay* slot = nullptr;
  // Slots fill from the front, so reaching an empty one means the name is new. With 24 other names
  // stored, slot stays null and the effect plays unthrottled.
  for (LastPlay& p : lastPlays)
    if (!p.name || std::strcmp(p.name, name) == 0) {
      slot = &p;
      break;
    }
  // A dropped call leaves the time alone: after a play at 0 s, 0.05 s is dropped and 0.09 s plays.
  if (slot && slot->name && slot->at >= 0.f && now - slot->at < kMinGapSeconds && now >= slot->at) return;
  if (slot) *slot = {name, now};
  Quenvo::SoundManager::PlaySoundEffect(name);
}

void SoundCues::Reset() { lastPlays = {}; }

void SoundCues::Awake() {
  Quenvo::GameManager::OnGameStart.Subscribe(this, &SoundCues::GameManager_OnGameStart);
  Quenvo::GameManager::OnGameEnd.Subscribe(this, &SoundCues::GameManager_OnGameEnd);
  subscribed_ = true;
}

void SoundCues::OnDestroy() {
  if (!subscribed_) return;
  Quenvo::GameManager::OnGameStart.Unsubscribe(this);
  Quenvo::GameManager::OnGameEnd.Unsubscribe(this);
  subscribed_ = false;
}

void SoundCues::GameManager_OnGameStart() { Play(kLaunch); }
void SoundCues::GameManager_OnGameEnd(bool success) { Play(success ? kWin : kLose); }
