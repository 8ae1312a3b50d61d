#include "platform/audio/audio_clips.h"

#include <cmath>
#include <memory>

#include "platform/core/engine.h"

namespace plat {
namespace {
struct ClipsModule final : EngineModule {
  std::map<std::string, AudioClipPtr> clips;
};
ClipsModule& Module() {
  Engine& e = Engine::Current();
  if (auto* m = e.FindModule<ClipsModule>()) return *m;
  return e.AddModule<ClipsModule>();
}
// A decaying tone sweeping from `from` to `to` Hz, with a touch of noise for `noise` > 0.
AudioClipPtr Tone(const std::string& name, float seconds, float from, float to, float noise) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  const int n = static_cast<int>(seconds * static_cast<float>(clip->sampleRate));
  clip->samples.resize(static_cast<std::size_t>(n));
  double phase = 0.0;
  std::uint32_t seed = 12345u;
  for (int i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    const float freq = from + (to - from) * k;
    phase += 2.0 * 3.14159265358979 * freq / clip->sampleRate;
    seed = seed * 1664525u + 1013904223u;
    const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    const float envelope = (1.f - k) * (1.f - k);
    clip->samples[static_cast<std::size_t>(i)] =
        0.5f * envelope * ((1.f - noise) * static_cast<float>(std::sin(phase)) + noise * white);
  }
  return clip;
}

}  // namespace

void AudioClips::RegisterPlaceholders() {
  auto& clips = Module().clips;
  const auto add = [&clips](AudioClipPtr clip) { clips.try_emplace(clip->name, clip); };
  add(Tone("click", 0.03f, 1800.f, 1200.f, 0.1f));
  add(Tone("pop", 0.08f, 600.f, 200.f, 0.f));
  add(Tone("coin", 0.15f, 1300.f, 2100.f, 0.f));
  add(Tone("whoosh", 0.3f, 300.f, 80.f, 0.8f));
}

void AudioClips::Register(const std::string& name, AudioClipPtr clip) { Module().clips[name] = std::move(clip); }

AudioClipPtr AudioClips::Find(const std::string& name) {
  auto& clips = Module().clips;
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (auto& [name, clip] : Module().clips) out.push_back(name);
  return out;
}

}  // namespace plat
