/*
 * Evaluates a curve by folding the time into the key range, finding the two keys around it and
 * blending them with a cubic Hermite polynomial. The binary searches in Evaluate and AddKey rely
 * on keys_ staying sorted by time, which the constructor sets up and AddKey preserves.
 */
#include "platform/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
  const float span = k1.time - k0.time;
  if (!(span > 0.f)) return k1.value;
  // Tangents are slopes per unit of time, while the polynomial runs on s from 0 to 1, so they are
  // scaled by the segment's length.
  const float m0 = k0.outTangent * span;
  const float m1 = k1.inTangent * span;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2.f * s3 - 3.f * s2 + 1.f) * k0.value + (s3 - 2.f * s2 + s) * m0 + (-2.f * s3 + 3.f * s2) * k1.value +
         (s3 - s2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order. Unlike AddKey, this accepts such
  // duplicates, and Evaluate at that time gives the last one's value.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  const float slope = span != 0.f ? (valueEnd - valueStart) / span : 0.f;
  return AnimationCurve{Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve{Keyframe{timeStart, valueStart, 0.f, 0.f}, Keyframe{timeEnd, valueEnd, 0.f, 0.f}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
  if (at != keys_.end() && at->time == key.time) return -1;
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  const CurveWrapMode mode = time < first ? preWrapMode : postWrapMode;
  if (mode == CurveWrapMode::Clamp || !(span > 0.f)) return std::clamp(time, first, last);
  const float offset = time - first;
  // Floor rounds towards minus infinity, so times before the first key wrap too: with keys at 0
  // and 2, time -0.5 becomes 1.5.
  if (mode == CurveWrapMode::Loop) return first + (offset - span * std::floor(offset / span));
  // One there-and-back trip lasts two spans. With keys at 0 and 2, time 3 gives doubled = 3 and
  // returns 2 - |3 - 2| = 1, on the way back.
  const float doubled = offset - 2.f * span * std::floor(offset / (2.f * span));  // 0..2*span
  return first + span - std::abs(doubled - span);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  // A time exactly on the last key is not wrapped, so a looping curve still reaches its final
  // value there.
  const float t = time < keys_.front().time || time > keys_.back().time ? WrapTime(time) : time;
  // The first key strictly after t ends the segment; at the last key's time it is the last segment.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (next == keys_.end()) return keys_.back().value;
  if (next == keys_.begin()) return keys_.front().value;
  return Hermite(*(next - 1), *next, t);
}

}  // namespace plat
