#pragma once
// AnimationCurve: a designer-edited function of time made of keys joined by
// cubic Hermite segments. Tweens use one as an ease; screens sample one directly.
#include <initializer_list>
#include <vector>

namespace plat {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  // Slopes (value per unit of time) arriving at and leaving the key. An infinite
  // slope on either side of a segment holds the earlier key's value (a step).
  float inTangent = 0.f;
  float outTangent = 0.f;
};

// How times outside the keys are folded back onto them.
enum class CurveWrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A smooth S between two keys: both tangents flat.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The value at `time`. No keys: 0; one key: its value everywhere.
  float Evaluate(float time) const;

  // Inserts a key in time order and returns its index, or -1 when a key
  // already sits at that time (the existing key is kept).
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
  // Removes the key at `index`; out-of-range indices are ignored.
  void RemoveKey(int index);

  // Number of keys.
  int length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
  // Time of the first and of the last key (0 when there are no keys).
  float firstKeyTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
  float lastKeyTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

  // Before the first key and past the last one; both clamp by default.
  CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
  CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

 private:
  float WrapTime(float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace plat
