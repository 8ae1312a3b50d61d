#pragma once
// MixerAudio: the SDL2_mixer back end of Audio. One-shots play on free mixer
// channels (more are added when all are busy, up to a limit, then the oldest
// sound gives way), each at its own volume times the master volume. Clips are
// converted to the device format on first play and kept. One at a time per
// process. Back-end header.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"

struct Mix_Chunk;

namespace plat {

class MixerAudio final : public AudioBackend {
 public:
  static constexpr int kStartChannels = 16;
  static constexpr int kMaxChannels = 64;

  // Opens the audio device. Returns null, and says why, when there is none.
  // SDL's "dummy" and "disk" drivers count as none unless `acceptNullDevice`.
  static std::shared_ptr<MixerAudio> Open(std::string& why, bool acceptNullDevice = false);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void PlayOneShot(const AudioClipPtr& clip, float volume) override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return master_; }
  bool IsSilent() const override { return false; }

  int PlayingCount() const;   // channels sounding now
  int channelCount() const { return static_cast<int>(channelVolume_.size()); }
  int playedCount() const { return played_; }
  const std::string& driver() const { return driver_; }
  int deviceRate() const { return rate_; }
  // The mixer volume (0..128) a channel is set to, for tests.
  int ChannelVolume(int channel) const;

 private:
  MixerAudio() = default;
  struct Converted {
    AudioClipPtr clip;  // held so its address is not reused while converted
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  Converted* Convert(const AudioClipPtr& clip);
  int FreeChannel();
  void ApplyVolume(int channel);

  std::unordered_map<const AudioClip*, Converted> converted_;
  std::vector<float> channelVolume_;  // the one-shot's own volume per channel
  float master_ = 1.f;
  int rate_ = 44100;
  int channels_ = 2;
  int played_ = 0;
  std::string driver_;
};

}  // namespace plat
