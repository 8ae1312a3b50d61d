/*
 * Implements the handle's methods by looking the record up afresh on each call and then reading or
 * changing it in place. A null, finished or killed handle finds no record, so setters do nothing
 * and queries answer false or 0. The module does the actual stepping and killing.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/tween/animation_curve.h"
#include "platform/tween/tween_module.h"

namespace plat {

TweenRecord* Tween::Record() const {
  if (IsNull()) return nullptr;
  // Find, unlike Get, never adds a module, so querying a handle has no such side effect. Lookup
  // does retire a tween whose node is gone, so even a const query can change the module.
  TweenModule* module = TweenModule::Find();
  return module ? module->Lookup(*this) : nullptr;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Record();
  return r && !r->paused;
}

void Tween::Kill(bool complete) const {
  if (TweenRecord* r = Record()) TweenModule::Get().Kill(*r, complete);
}

Tween Tween::Pause() const {
  if (TweenRecord* r = Record()) r->paused = true;
  return *this;
}

Tween Tween::Play() const {
  if (TweenRecord* r = Record()) r->paused = false;
  return *this;
}

float Tween::Duration() const {
  const TweenRecord* r = Record();
  if (!r) return 0.f;
  // Begin has worked out the real duration by now. Before that, durationOrSpeed may hold a speed,
  // and the distance it applies to is still unknown.
  if (r->started) return static_cast<float>(r->duration);
  return r->speedBased ? 0.f : std::max(0.f, r->durationOrSpeed);
}

Tween Tween::SetEase(Ease ease) const { return SetEase(ease, DefaultEaseParameter(ease), 0.f); }

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    r->easeParameter = overshootOrAmplitude;
    r->easePeriod = period;
    // The last SetEase call wins: without this, a curve set earlier would keep overriding the
    // named ease.
    r->useCurve = false;
  }
  return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
  if (TweenRecord* r = Record()) {
    r->curve = curve;
    r->useCurve = true;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // The comparison also turns a negative or NaN delay into 0.
  if (TweenRecord* r = Record(); r && !r->started) r->delayLeft = seconds > 0.f ? seconds : 0.0;
  return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
  if (TweenRecord* r = Record(); r && !r->started) r->speedBased = speedBased;
  return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
  if (TweenRecord* r = Record()) r->unscaled = unscaled;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType loopType) const {
  if (TweenRecord* r = Record()) {
    // Any negative count becomes -1, meaning forever, and 0 becomes 1, so loops is never 0.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = loopType;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (TweenRecord* r = Record(); r && !r->started) r->relative = relative;
  return *this;
}

Tween Tween::SetId(std::string id) const {
  if (TweenRecord* r = Record()) r->id = std::move(id);
  return *this;
}

}  // namespace plat
