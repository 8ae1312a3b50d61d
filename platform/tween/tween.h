#pragma once
// Tween: a small generational handle to a tween owned by the engine's
// TweenModule. A default handle is null; a handle outlives its tween safely
// (it just stops being active). Settings chain: every setter returns the handle.
//
//   Tweens::Move(node, {0, 1, 0}, 0.2f).SetEase(Ease::OutSine).OnComplete([] { ... });
//
// Settings are meant to be chained at creation. Those that shape the start
// (delay, speed-based timing, relative end) are ignored once the tween has started.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/ease.h"

namespace plat {

class AnimationCurve;
struct TweenRecord;

enum class LoopType {
  Restart,  // every loop plays from the start value to the end value
  Yoyo,     // odd loops play back from the end value to the start value
};

enum class RotateMode {
  Fast,           // the shortest way to the target orientation, never more than 180 degrees
  FastBeyond360,  // interpolates the Euler angles as given, so 360 turns once around
};

class Tween {
 public:
  Tween() = default;

  bool IsNull() const { return index1_ == 0; }
  // Still alive: not finished, not killed, and its node (if any) still exists.
  bool IsActive() const;
  // Alive and not paused (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  // Stops the tween. With `complete`, first jumps to the end value and runs
  // OnComplete; a tween whose node is gone just dies.
  void Kill(bool complete = false) const;
  Tween Pause() const;
  Tween Play() const;
  // Seconds per loop. A speed-based tween only knows it once started; before that, and
  // for a dead handle, this is 0.
  float Duration() const;

  Tween SetEase(Ease ease) const;
  // `overshootOrAmplitude` is the overshoot of Back eases or the amplitude of Elastic ones;
  // `period` is the Elastic period (0: the default period).
  Tween SetEase(Ease ease, float overshootOrAmplitude, float period = 0.f) const;
  // The curve, sampled from its first to its last key, gives the progress; it need not end at 1.
  Tween SetEase(const AnimationCurve& curve) const;
  // Seconds to wait before starting; the start value is read when the wait ends.
  Tween SetDelay(float seconds) const;
  // The duration argument becomes a speed (units, or degrees for rotations, per second)
  // and the real duration is worked out from the distance when the tween starts.
  Tween SetSpeedBased(bool speedBased = true) const;
  // True: advance on the unscaled frame time, deaf to the time scale (even 0).
  Tween SetUpdate(bool unscaled) const;
  // Runs once, after the final value is applied. Killing without completing skips it.
  Tween OnComplete(std::function<void()> callback) const;
  // Number of plays (-1: forever; 0 counts as 1).
  Tween SetLoops(int loops, LoopType loopType = LoopType::Restart) const;
  // The target is an offset from the start value instead of an absolute value.
  Tween SetRelative(bool relative = true) const;
  // A name that Tweens::Kill(id) can find the tween by.
  Tween SetId(std::string id) const;

  std::uint32_t index1() const { return index1_; }
  std::uint32_t generation() const { return generation_; }
  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenModule;
  Tween(std::uint32_t index1, std::uint32_t generation) : index1_(index1), generation_(generation) {}
  TweenRecord* Record() const;

  std::uint32_t index1_ = 0;  // slot index + 1; 0 is the null handle
  std::uint32_t generation_ = 0;
};

}  // namespace plat
