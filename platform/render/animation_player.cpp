/*
 * Plays one clip at a time by advancing a clock, writing the pose and then firing the events
 * passed. Play binds the clip and shows its first pose at once; later ticks move it on until it
 * ends, is stopped or the component is disabled.
 */
#include "platform/render/animation_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace plat {

AnimationClipPtr AnimationPlayer::GetClip(const std::string& name) const {
  if (clip && clip->name == name) return clip;
  for (const auto& c : clips)
    if (c && c->name == name) return c;
  return nullptr;
}

bool AnimationPlayer::Begin(const AnimationClipPtr& c) {
  if (!c) return false;
  playing_ = c;
  binding_.Bind(c.get(), node());
  time_ = 0.f;
  fresh_ = true;
  binding_.Apply(0.f);
  return true;
}

bool AnimationPlayer::Play() { return Begin(clip ? clip : (clips.empty() ? nullptr : clips.front())); }
bool AnimationPlayer::Play(const std::string& name) { return Begin(GetClip(name)); }

void AnimationPlayer::Stop() {
  playing_.reset();
  binding_.Bind(nullptr, node());
}

void AnimationPlayer::OnEnable() { autoPlayPending_ = true; }

void AnimationPlayer::OnDisable() { Stop(); }

void AnimationPlayer::Update() {
  // Waiting until the first update lets a Play call made after enabling take precedence over the
  // default clip.
  if (autoPlayPending_) {
    autoPlayPending_ = false;
    if (playAutomatically && !playing_) Play();
  }
  const TimeState& t = scene().engine().time();
  Tick(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void AnimationPlayer::Tick(float dt) {
  if (!playing_) return;
  const AnimationClipPtr keep = playing_;  // an event may stop or switch the clip
  const float len = keep->Length();
  // Starting from -1 lets events at time 0 fire on the first tick.
  const float before = fresh_ ? -1.f : time_;
  fresh_ = false;
  time_ += std::max(0.f, dt * speed);
  const bool ended = !keep->loop && time_ >= len;
  if (ended) time_ = len;
  // The clock keeps counting across laps: 2.5 seconds into a looping 2-second clip samples 0.5.
  binding_.Apply(keep->loop && len > 0.f ? std::fmod(time_, len) : time_);
  binding_.FireEvents(before, time_, onEvent);
  if (ended && playing_ == keep) playing_.reset();
}

}  // namespace plat
