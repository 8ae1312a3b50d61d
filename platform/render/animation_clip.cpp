/*
 * Stores animation as keyed tracks, samples them at a time and writes the results to nodes. The
 * builder methods turn typed keys into sorted vec4 keys, so one sampling path serves vectors,
 * quaternions and flags. A binding pairs each track with the node its path names, then reads that
 * node's values for a fade, or writes sampled ones, by the same index. Events are separate from
 * poses: the caller passes the span of time just played and the binding calls those that fall in
 * it.
 */
#include "platform/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"

namespace plat {
namespace {

glm::vec4 QuatToVec(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The glm constructor takes w first, while the vector stores it last. Normalizing lets keys of
// other than unit length still give a rotation.
glm::quat VecToQuat(const glm::vec4& v) { return glm::normalize(glm::quat(v.w, v.x, v.y, v.z)); }

template <typename T, typename F>
AnimTrack MakeTrack(const std::string& path, AnimProperty prop, Interpolation interp, const std::vector<std::pair<float, T>>& keys, F&& toVec) {
  AnimTrack t;
  t.path = path;
  t.property = prop;
  t.interpolation = interp;
  for (auto& [time, v] : keys) t.keys.push_back({time, toVec(v)});
  // The stable sort keeps keys of equal time in the order given. Between the first and last key
  // times, Sample then uses the later of two equal keys from that instant on, which makes a sudden
  // jump possible.
  std::stable_sort(t.keys.begin(), t.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  return t;
}

glm::vec4 ReadProperty(const Node& n, AnimProperty p) {
  switch (p) {
    case AnimProperty::Position: return glm::vec4(n.localPosition(), 0.f);
    case AnimProperty::Rotation: return QuatToVec(n.localRotation());
    case AnimProperty::EulerAngles: return glm::vec4(n.localEulerAngles(), 0.f);
    case AnimProperty::Scale: return glm::vec4(n.localScale(), 0.f);
    case AnimProperty::Active: return glm::vec4(n.activeSelf() ? 1.f : 0.f);
  }
  return glm::vec4(0.f);
}

void WriteProperty(Node& n, AnimProperty p, const glm::vec4& v) {
  switch (p) {
    case AnimProperty::Position: n.SetLocalPosition(glm::vec3(v)); break;
    case AnimProperty::Rotation: n.SetLocalRotation(VecToQuat(v)); break;
    case AnimProperty::EulerAngles: n.SetLocalEulerAngles(glm::vec3(v)); break;
    case AnimProperty::Scale: n.SetLocalScale(glm::vec3(v)); break;
    case AnimProperty::Active:
      // Writes the flag on a change only, so sampling every frame does not call SetActive every
      // frame.
      if (n.activeSelf() != (v.x > 0.5f)) n.SetActive(v.x > 0.5f);
      break;
  }
}

}  // namespace

// Holds the first value before the first key and the last value after the last one. Past those two
// returns t lies strictly between the end keys, so upper_bound finds a key with a neighbour before
// it. With keys at 1 and 3 and t = 1.5, k is 0.25; Smooth turns that into 0.0625 * 2.5 = 0.15625.
glm::vec4 AnimTrack::Sample(float t) const {
  if (keys.empty()) return glm::vec4(0.f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  const AnimKey& b = *it;
  const AnimKey& a = *(it - 1);
  // Flags have no halfway value, so they hold the earlier key whatever the interpolation.
  if (property == AnimProperty::Active || interpolation == Interpolation::Step) return a.value;
  const float span = b.time - a.time;
  float k = span > 0.f ? (t - a.time) / span : 1.f;
  if (interpolation == Interpolation::Smooth) k = k * k * (3.f - 2.f * k);
  if (property == AnimProperty::Rotation) return QuatToVec(glm::slerp(VecToQuat(a.value), VecToQuat(b.value), k));
  return glm::mix(a.value, b.value, k);
}

// A positive explicit length wins. Otherwise the clip runs to its latest key or event, so an event
// after the last key still lies within it.
float AnimationClip::Length() const {
  if (length > 0.f) return length;
  float end = 0.f;
  for (const auto& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

AnimationClip& AnimationClip::Position(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys, Interpolation i) {
  tracks.push_back(MakeTrack(path, AnimProperty::Position, i, keys, [](const glm::vec3& v) { return glm::vec4(v, 0.f); }));
  return *this;
}
AnimationClip& AnimationClip::Scale(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys, Interpolation i) {
  tracks.push_back(MakeTrack(path, AnimProperty::Scale, i, keys, [](const glm::vec3& v) { return glm::vec4(v, 0.f); }));
  return *this;
}
AnimationClip& AnimationClip::EulerAngles(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys, Interpolation i) {
  tracks.push_back(MakeTrack(path, AnimProperty::EulerAngles, i, keys, [](const glm::vec3& v) { return glm::vec4(v, 0.f); }));
  return *this;
}
AnimationClip& AnimationClip::Rotation(const std::string& path, const std::vector<std::pair<float, glm::quat>>& keys, Interpolation i) {
  tracks.push_back(MakeTrack(path, AnimProperty::Rotation, i, keys, [](const glm::quat& q) { return QuatToVec(q); }));
  return *this;
}
AnimationClip& AnimationClip::Active(const std::string& path, const std::vector<std::pair<float, bool>>& keys) {
  tracks.push_back(MakeTrack(path, AnimProperty::Active, Interpolation::Step, keys, [](bool b) { return glm::vec4(b ? 1.f : 0.f); }));
  return *this;
}
AnimationClip& AnimationClip::Event(float time, std::string eventName, std::function<void()> callback) {
  events.push_back({time, std::move(eventName), std::move(callback)});
  // Events at the same time stay in the order they were added, which is the order they fire in.
  std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return *this;
}

// Adds a target for a track even when its path finds no node, because the other methods match
// targets_ to the clip's tracks by index. The clip is kept as a plain pointer: its owner must keep
// it alive, and its tracks unchanged, while it is bound.
void ClipBinding::Bind(const AnimationClip* clip, Node& root) {
  clip_ = clip;
  targets_.clear();
  if (!clip) return;
  targets_.reserve(clip->tracks.size());
  for (const AnimTrack& t : clip->tracks) {
    Node* n = t.path.empty() ? &root : root.Find(t.path);
    Target target;
    target.node = n;
    if (n) target.alive = n->LifeToken();
    targets_.push_back(target);
  }
}

void ClipBinding::CapturePose() {
  if (!clip_) return;
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    Target& t = targets_[i];
    if (t.node && !t.alive.expired()) t.captured = ReadProperty(*t.node, clip_->tracks[i].property);
  }
}

void ClipBinding::Apply(float time, float weight) {
  if (!clip_) return;
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    Target& t = targets_[i];
    if (!t.node || t.alive.expired()) continue;
    const AnimTrack& track = clip_->tracks[i];
    glm::vec4 v = track.Sample(time);
    // Weight 0.25 between a captured 0 and a sampled 8 writes 2. Active flags skip the blend and
    // take the new clip's value at once.
    if (weight < 1.f && track.property != AnimProperty::Active) {
      v = track.property == AnimProperty::Rotation ? QuatToVec(glm::slerp(VecToQuat(t.captured), VecToQuat(v), weight))
                                                   : glm::mix(t.captured, v, weight);
    }
    WriteProperty(*t.node, track.property, v);
  }
}

void ClipBinding::FireEvents(float from, float to, const std::function<void(const AnimationEvent&)>& receiver) const {
  if (!clip_ || clip_->events.empty() || to <= from) return;
  const float len = clip_->Length();
  auto fire = [&](const AnimationEvent& e) {
    if (e.callback) e.callback();
    if (receiver) receiver(e);
  };
  // Without looping, clip time and played time are the same, so events compare directly. A length
  // of zero also comes here, since the code below divides by it.
  if (!clip_->loop || len <= 0.f) {
    for (const AnimationEvent& e : clip_->events)
      if (e.time > from && e.time <= to) fire(e);
    return;
  }
  // Looped time keeps counting up: an event at clip time e happens at k * len + e.
  const long first = from < 0.f ? 0 : static_cast<long>(std::floor(from / len));
  // With length 2 and an event at 0.5, the span 3.9 to 4.6 covers laps 1 and 2; the candidates are
  // 2.5 and 4.5, and 4.5 fires. The cap limits one call to 1001 laps when a very short clip meets
  // a long step.
  const long last = std::min(first + 1000, static_cast<long>(std::floor(to / len)));
  for (long k = first; k <= last; ++k)
    for (const AnimationEvent& e : clip_->events) {
      const float at = static_cast<float>(k) * len + e.time;
      if (at > from && at <= to) fire(e);
    }
}

}  // namespace plat
