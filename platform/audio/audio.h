#pragma once
// Sound: one-shot playback with a volume (overlapping), and a master volume.
// The engine holds one AudioBackend; with no device (headless, CI) it is the
// silent back end, which accepts every call and plays nothing.
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Decoded mono samples in -1..1; back ends convert them on first play.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.f; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void PlayOneShot(const AudioClipPtr& clip, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;  // 0..1
  virtual float MasterVolume() const = 0;
  virtual bool IsSilent() const = 0;
};

class SilentAudio final : public AudioBackend {
 public:
  void PlayOneShot(const AudioClipPtr& clip, float volume) override {
    if (clip) ++played_;
    lastVolume_ = volume;
  }
  void SetMasterVolume(float v) override { master_ = v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
  float MasterVolume() const override { return master_; }
  bool IsSilent() const override { return true; }
  int playedCount() const { return played_; }
  float lastVolume() const { return lastVolume_; }

 private:
  float master_ = 1.f;
  float lastVolume_ = 0.f;
  int played_ = 0;
};

// The current engine's audio back end (a silent one until a device is opened).
struct Audio {
  static AudioBackend& Backend();
  // Installs a back end for the current engine; null restores the silent one.
  static void SetBackend(std::shared_ptr<AudioBackend> backend);
};

}  // namespace plat
