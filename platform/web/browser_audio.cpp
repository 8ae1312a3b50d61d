/*
 * Plays one-shot clips through an SDL audio device by mixing a fixed set of voices in SDL's
 * callback. PlayOneShot resamples a clip to the device rate once, caches the result and points a
 * voice at it; Mix then adds the voices together until each runs out. The voices and master volume
 * are shared with the callback, so they are changed only under the device lock.
 */
#include "platform/web/browser_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace plat {

std::shared_ptr<BrowserAudio> BrowserAudio::Open(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  // SDL's dummy and disk drivers open successfully but play nothing audible, so they count as
  // having no device.
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
    why = std::string("no audio device (driver '") + (driver ? driver : "") + "')";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::shared_ptr<BrowserAudio> audio(new BrowserAudio());
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &BrowserAudio::Callback;
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // Only the frequency may differ from the request. SDL converts the rest, so the callback can
  // rely on float samples.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio->device_ == 0) {
    why = std::string("cannot open the audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  audio->rate_ = have.freq;
  audio->channels_ = have.channels;
  // Devices open paused. Unpausing comes last because the callback divides by `channels_` and
  // needs it set.
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

BrowserAudio::~BrowserAudio() {
  // Closing the device ends the callbacks before the voices and cached samples they read are
  // destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BrowserAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* audio = static_cast<BrowserAudio*>(self);
  // For stereo floats, 8192 bytes / 4 / 2 gives 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / audio->channels_;
  audio->Mix(reinterpret_cast<float*>(stream), frames);
}

void BrowserAudio::Mix(float* out, int frames) {
  const auto channels = static_cast<std::size_t>(channels_);
  std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.f);
  for (Voice& v : voices_) {
    if (!v.samples) continue;
    // Cannot wrap below zero, since a voice is freed as soon as its position reaches the end.
    const std::size_t left = v.samples->size() - v.position;
    const std::size_t count = std::min(left, static_cast<std::size_t>(frames));
    const float gain = v.volume * master_;
    const float* in = v.samples->data() + v.position;
    // Clips are mono here: each sample goes to every channel.
    for (std::size_t f = 0; f < count; ++f)
      for (std::size_t c = 0; c < channels; ++c) out[f * channels + c] += in[f] * gain;
    v.position += count;
    if (v.position >= v.samples->size()) v.samples = nullptr;
  }
  // Clamped after summing, so two voices at 0.8 give 1 rather than 1.6.
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * channels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

const std::vector<float>* BrowserAudio::Convert(const AudioClipPtr& clip) {
  if (auto it = converted_.find(clip.get()); it != converted_.end()) return &it->second.samples;
  if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
  Converted c;
  // Holding the clip keeps its address, the cache key, from being reused by another clip.
  c.clip = clip;
  // Linear resampling to the device rate.
  const double step = static_cast<double>(clip->sampleRate) / rate_;
  // A 22050 Hz clip on a 44100 Hz device has step 0.5, so 1000 samples become 2000 frames and
  // frame 1 is midway between samples 0 and 1. The last frame would read sample 1000, hence the
  // clamp to `last`.
  const auto frames = static_cast<std::size_t>(static_cast<double>(clip->samples.size()) / step);
  c.samples.resize(frames);
  const std::size_t last = clip->samples.size() - 1;
  for (std::size_t f = 0; f < frames; ++f) {
    const double src = static_cast<double>(f) * step;
    const auto i = static_cast<std::size_t>(src);
    const float a = clip->samples[std::min(i, last)];
    const float b = clip->samples[std::min(i + 1, last)];
    c.samples[f] = a + (b - a) * static_cast<float>(src - static_cast<double>(i));
  }
  return &(converted_[clip.get()] = std::move(c)).samples;
}

void BrowserAudio::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (!clip) return;
  // Converted before locking, so resampling does not hold up the callback. Voices keep this
  // pointer, so cached entries must stay in place while they play.
  const std::vector<float>* samples = Convert(clip);
  if (!samples || samples->empty()) return;
  SDL_LockAudioDevice(device_);
  Voice* slot = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.samples) {
      slot = &v;
      break;
    }
    if (v.started < slot->started) slot = &v;  // all busy: the oldest gives way
  }
  *slot = Voice{samples, 0, std::clamp(volume, 0.f, 1.f), ++sequence_};
  SDL_UnlockAudioDevice(device_);
  ++played_;
}

void BrowserAudio::SetMasterVolume(float volume) {
  SDL_LockAudioDevice(device_);
  master_ = std::clamp(volume, 0.f, 1.f);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace plat
