#pragma once
// AnimationPlayer: plays single named clips on its node tree, without a state
// machine (the hand of a tutorial, a blinking badge). A clip that does not
// loop holds its last pose when it ends. Advances in Update.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animation_clip.h"

namespace plat {

class AnimationPlayer : public Component {
 public:
  std::vector<AnimationClipPtr> clips;
  AnimationClipPtr clip;          // the default clip; the first of `clips` when null
  bool playAutomatically = true;  // plays the default clip at the first update after each enable
  float speed = 1.f;
  bool useUnscaledTime = false;
  std::function<void(const AnimationEvent&)> onEvent;

  void AddClip(AnimationClipPtr c) { clips.push_back(std::move(c)); }
  AnimationClipPtr GetClip(const std::string& name) const;
  // Starts the default clip, or the named one, from its beginning; false when there is none.
  bool Play();
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }
  float time() const { return time_; }
  // Advances playback by dt seconds (Update does this).
  void Tick(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Begin(const AnimationClipPtr& c);
  AnimationClipPtr playing_;
  ClipBinding binding_;
  float time_ = 0.f;
  bool fresh_ = false;
  bool autoPlayPending_ = false;
};

}  // namespace plat
