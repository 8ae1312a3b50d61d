#pragma once
// AnimationClip: a small procedural clip of keyframed local position,
// rotation, scale and active flags for a node and its descendants (named by
// path from the animated node; "" is the node itself), with events at given
// times. Clips are shared, immutable data; ClipBinding ties one to a node tree.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class Node;

enum class AnimProperty { Position, Rotation, EulerAngles, Scale, Active };
enum class Interpolation { Linear, Step, Smooth };

struct AnimKey {
  float time = 0.f;
  glm::vec4 value{0.f};  // xyz for vectors, xyzw for a quaternion, x > 0.5 for active
};

struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<AnimKey> keys;  // sorted by time
  glm::vec4 Sample(float t) const;
};

struct AnimationEvent {
  float time = 0.f;
  std::string name;
  std::function<void()> callback;  // optional; the animating component's receiver also hears the name
};

class AnimationClip {
 public:
  std::string name;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
  float length = 0.f;                  // 0: the last key's time

  explicit AnimationClip(std::string clipName = {}, bool looping = false) : name(std::move(clipName)), loop(looping) {}
  float Length() const;

  // Builders; each returns the clip so a clip reads as one expression.
  AnimationClip& Position(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys, Interpolation i = Interpolation::Linear);
  AnimationClip& Scale(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys, Interpolation i = Interpolation::Linear);
  AnimationClip& EulerAngles(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys, Interpolation i = Interpolation::Linear);
  AnimationClip& Rotation(const std::string& path, const std::vector<std::pair<float, glm::quat>>& keys, Interpolation i = Interpolation::Linear);
  AnimationClip& Active(const std::string& path, const std::vector<std::pair<float, bool>>& keys);
  AnimationClip& Event(float time, std::string eventName, std::function<void()> callback = {});
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// One clip bound to the nodes under a root: resolves track paths once and
// writes sampled values, optionally blended from a captured pose.
class ClipBinding {
 public:
  void Bind(const AnimationClip* clip, Node& root);
  const AnimationClip* clip() const { return clip_; }
  // Writes the clip's pose at time t; with weight < 1, mixes from the captured pose.
  void Apply(float t, float weight = 1.f);
  // Records the current local values of every bound property (the start of a cross-fade).
  void CapturePose();
  // Calls events with from < time <= to (from < 0 includes time 0), wrapping for looped time.
  void FireEvents(float from, float to, const std::function<void(const AnimationEvent&)>& receiver) const;

 private:
  struct Target {
    Node* node = nullptr;
    std::weak_ptr<void> alive;
    glm::vec4 captured{0.f};
  };
  const AnimationClip* clip_ = nullptr;
  std::vector<Target> targets_;
};

}  // namespace plat
