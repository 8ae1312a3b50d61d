/*
 * Plays clips through SDL2_mixer. Open starts the audio subsystem and the device, and the
 * destructor undoes both in reverse. PlayOneShot converts the clip or finds its earlier
 * conversion, picks a channel, sets that channel's volume and starts the sound. channelVolume_ has
 * one entry per mixer channel, and its size serves as the channel count, so the two must grow
 * together.
 */
#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

std::shared_ptr<MixerAudio> MixerAudio::Open(std::string& why, bool acceptNullDevice) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  const std::string name = driver ? driver : "";
  if (!acceptNullDevice && (name.empty() || name == "dummy" || name == "disk")) {
    why = "no audio device (driver '" + name + "')";
    // From here on, each failure must also give back the subsystem started above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    why = std::string("cannot open the audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The constructor is private, so std::make_shared cannot be used.
  std::shared_ptr<MixerAudio> audio(new MixerAudio());
  audio->driver_ = name;
  Uint16 format = 0;
  // The device may grant another rate or channel count than was asked for; Convert works from the
  // granted ones.
  Mix_QuerySpec(&audio->rate_, &format, &audio->channels_);
  Mix_AllocateChannels(kStartChannels);
  audio->channelVolume_.assign(kStartChannels, 1.f);
  return audio;
}

MixerAudio::~MixerAudio() {
  // Playback must stop before the chunks and their samples go, since the mixer reads them while a
  // channel sounds.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : converted_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Null means the clip has no samples or no valid rate. At 22050 Hz on a 44100 Hz device the step
// is 0.5, so 100 samples give 200 frames, and frame 3 reads position 1.5, halfway between samples
// 1 and 2.
MixerAudio::Converted* MixerAudio::Convert(const AudioClipPtr& clip) {
  auto it = converted_.find(clip.get());
  if (it != converted_.end()) return &it->second;
  if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
  Converted c;
  c.clip = clip;
  // Linear resampling to the device rate, the mono signal copied to every output channel.
  const double step = static_cast<double>(clip->sampleRate) / rate_;
  const auto frames = static_cast<std::size_t>(static_cast<double>(clip->samples.size()) / step);
  c.pcm.resize(frames * static_cast<std::size_t>(channels_));
  for (std::size_t f = 0; f < frames; ++f) {
    const double src = static_cast<double>(f) * step;
    const auto i = static_cast<std::size_t>(src);
    const float a = clip->samples[std::min(i, clip->samples.size() - 1)];
    // At the last sample there is no next one, so it is blended with itself.
    const float b = clip->samples[std::min(i + 1, clip->samples.size() - 1)];
    const float v = a + (b - a) * static_cast<float>(src - static_cast<double>(i));
    const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
    for (int ch = 0; ch < channels_; ++ch) c.pcm[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(ch)] = s;
  }
  auto& stored = converted_[clip.get()] = std::move(c);
  // The chunk points into stored.pcm without copying it, so that vector must not change while the
  // chunk exists. Map entries keep their address on a rehash, which keeps the returned pointer
  // valid.
  stored.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(stored.pcm.data()), static_cast<Uint32>(stored.pcm.size() * sizeof(std::int16_t)));
  return &stored;
}

int MixerAudio::FreeChannel() {
  int ch = Mix_GroupAvailable(-1);
  if (ch >= 0) return ch;
  const int count = channelCount();
  if (count < kMaxChannels) {
    const int grown = std::min(kMaxChannels, count * 2);
    Mix_AllocateChannels(grown);
    channelVolume_.resize(static_cast<std::size_t>(grown), 1.f);
    // The first new channel: with 16 busy the mixer grows to 32 and channel 16 is used.
    return count;
  }
  // Every channel is busy: the sound that has played longest gives way.
  ch = Mix_GroupOldest(-1);
  if (ch >= 0) Mix_HaltChannel(ch);
  return ch;
}

void MixerAudio::ApplyVolume(int channel) {
  // Own volume 0.5 under master 0.5 gives 0.25, which is 32 on the mixer's scale of 128.
  const float v = channelVolume_[static_cast<std::size_t>(channel)] * master_;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void MixerAudio::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (!clip) return;
  Converted* c = Convert(clip);
  if (!c || !c->chunk) return;
  const int ch = FreeChannel();
  if (ch < 0) return;
  channelVolume_[static_cast<std::size_t>(ch)] = std::clamp(volume, 0.f, 1.f);
  ApplyVolume(ch);  // before playing, so the first samples already have the right level
  if (Mix_PlayChannel(ch, c->chunk, 0) >= 0) ++played_;
}

void MixerAudio::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.f, 1.f);
  // Sounds already playing follow the new master volume, since each channel's own volume was kept
  // apart.
  for (int ch = 0; ch < channelCount(); ++ch) ApplyVolume(ch);
}

int MixerAudio::PlayingCount() const { return Mix_Playing(-1); }

// Passing -1 asks for the volume without changing it.
int MixerAudio::ChannelVolume(int channel) const { return Mix_Volume(channel, -1); }

}  // namespace plat
