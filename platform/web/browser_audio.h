#pragma once
// BrowserAudio: a back end of Audio on SDL2's own audio device, for builds
// without SDL2_mixer (the browser, where SDL plays through Web Audio). Clips
// are converted once to the device rate and kept; each one-shot is a voice
// mixed in SDL's callback at its own volume times the master volume. When all
// voices sound, the oldest gives way. The callback allocates nothing.
//
// Browsers hold a page's audio until it gets a tap, a click or a key; SDL's
// Web Audio driver resumes it on the first one.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"

namespace plat {

class BrowserAudio final : public AudioBackend {
 public:
  static constexpr int kMaxVoices = 32;

  // Opens the default audio device. Returns null, and says why, when there is none.
  static std::shared_ptr<BrowserAudio> Open(std::string& why);
  ~BrowserAudio() override;
  BrowserAudio(const BrowserAudio&) = delete;
  BrowserAudio& operator=(const BrowserAudio&) = delete;

  void PlayOneShot(const AudioClipPtr& clip, float volume) override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return master_; }
  bool IsSilent() const override { return false; }

  int deviceRate() const { return rate_; }
  int playedCount() const { return played_; }

 private:
  BrowserAudio() = default;
  struct Voice {
    const std::vector<float>* samples = nullptr;  // null: free
    std::size_t position = 0;
    float volume = 0.f;
    std::uint64_t started = 0;
  };
  struct Converted {
    AudioClipPtr clip;  // held so its address is not reused while converted
    std::vector<float> samples;
  };
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void Mix(float* out, int frames);
  const std::vector<float>* Convert(const AudioClipPtr& clip);

  std::uint32_t device_ = 0;
  int rate_ = 44100;
  int channels_ = 2;
  float master_ = 1.f;
  int played_ = 0;
  std::uint64_t sequence_ = 0;
  Voice voices_[kMaxVoices];
  std::unordered_map<const AudioClip*, Converted> converted_;
};

}  // namespace plat
