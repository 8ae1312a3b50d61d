/*
 * Computes the game's sound effects from short lists of voice settings. RegisterSynthClips fills
 * in the settings, SynthClip has AddVoice mix each voice into one sample buffer, and the finished
 * clip goes to AudioClips under its name. AddVoice shapes every sample with Envelope. Registration
 * goes to the current engine, so one must exist by then. The noise is seeded, so the same settings
 * give the same samples.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/audio_clips.h"

namespace plat {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Gain at time t: up from 0 to 1 over the attack, down to the sustain level over the decay, level
// until the release, then down to 0. Outside the sound it is 0.
float Envelope(const SynthParams& p, float t) {
  float a = std::max(0.f, p.attack), d = std::max(0.f, p.decay), r = std::max(0.f, p.release);
  const float total = std::max(1e-4f, p.duration);
  // A sound shorter than its envelope squeezes the envelope to fit.
  if (a + d + r > total) {
    // Attack 0.05, decay 0.1 and release 0.05 in a sound of 0.1 s give k = 0.5, so they become
    // 0.025, 0.05 and 0.025 and no level part is left.
    const float k = total / (a + d + r);
    a *= k, d *= k, r *= k;
  }
  if (t < 0.f || t >= total) return 0.f;
  // With no attack this test cannot pass, as t is at least 0 here, so there is no division by
  // zero.
  if (t < a) return t / a;
  if (t < a + d) return 1.f - (1.f - p.sustain) * (t - a) / std::max(d, 1e-6f);
  const float releaseStart = total - r;
  if (t < releaseStart) return p.sustain;
  return p.sustain * (1.f - (t - releaseStart) / std::max(r, 1e-6f));
}

// Adds one voice to what is already in the buffer, which grows when the voice ends later but is
// never cut, so voices can come in any order.
void AddVoice(std::vector<float>& out, const SynthParams& p, int rate) {
  const std::size_t start = static_cast<std::size_t>(std::max(0.f, p.delay) * static_cast<float>(rate));
  const std::size_t n = static_cast<std::size_t>(std::max(0.f, p.duration) * static_cast<float>(rate));
  if (out.size() < start + n) out.resize(start + n, 0.f);
  // At least 1 Hz, because the glide below divides by it.
  const double f0 = std::max(1.f, p.frequency);
  // An end frequency of 0 means a steady pitch.
  const double f1 = p.endFrequency > 0.f ? p.endFrequency : f0;
  // The shift-and-xor generator would stay at 0 forever if started there.
  std::uint32_t rng = p.seed ? p.seed : 1u;
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const double k = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    // The glide moves by equal ratios, as pitch is heard: from 320 to 900 Hz the midpoint is about
    // 537 Hz, not 610.
    double f = f0 * std::pow(f1 / f0, k);
    if (p.vibratoHz > 0.f) f *= 1.0 + p.vibratoDepth * std::sin(kTwoPi * p.vibratoHz * t);
    // Phase counts cycles and is summed step by step, so a changing frequency bends the wave
    // without a jump.
    phase += f / rate;
    phase -= std::floor(phase);
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // The top 24 bits, divided by 2^23, run from 0 to just under 2; taking 1 away centres them on
    // 0.
    const float white = static_cast<float>(rng >> 8) / 8388608.f - 1.f;
    float tone = 0.f;
    switch (p.wave) {
      case Waveform::Sine: tone = static_cast<float>(std::sin(kTwoPi * phase)); break;
      case Waveform::Square: tone = phase < p.dutyCycle ? 1.f : -1.f; break;
      // Rises from -1 to 1 over the first half cycle and falls back over the second.
      case Waveform::Triangle: tone = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); break;
      case Waveform::Saw: tone = static_cast<float>(2.0 * phase - 1.0); break;
      case Waveform::Noise: tone = white; break;
    }
    // Noise is a cross-fade: 0.3 leaves 70% of the tone and adds 30% of white noise. A Noise voice
    // is white noise throughout, whatever its pitch.
    const float mixed = p.wave == Waveform::Noise ? tone : tone * (1.f - p.noise) + white * p.noise;
    out[start + i] += mixed * Envelope(p, t) * p.volume;
  }
}

}  // namespace

AudioClipPtr SynthClip(const std::string& name, const std::vector<SynthParams>& voices, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  for (const SynthParams& v : voices) AddVoice(clip->samples, v, sampleRate);
  // Done once all voices are in: two that add up to 1.2 are cut to 1, the top of a clip's range.
  for (float& s : clip->samples) s = std::clamp(s, -1.f, 1.f);
  return clip;
}

AudioClipPtr SynthClip(const std::string& name, const SynthParams& params, int sampleRate) {
  return SynthClip(name, std::vector<SynthParams>{params}, sampleRate);
}

void RegisterSynthClips() {
  // Settings not passed here keep the SynthParams defaults unless a clip changes them afterwards.
  auto tone = [](Waveform w, float f, float f1, float dur, float vol, float delay = 0.f) {
    SynthParams p;
    p.delay = delay;
    p.wave = w;
    p.frequency = f;
    p.endFrequency = f1;
    p.duration = dur;
    p.volume = vol;
    return p;
  };
  SynthParams click = tone(Waveform::Square, 1800.f, 1100.f, 0.035f, 0.35f);
  click.attack = 0.001f, click.decay = 0.01f, click.sustain = 0.4f, click.release = 0.015f;
  AudioClips::Register("click", SynthClip("click", click));

  SynthParams pop = tone(Waveform::Sine, 320.f, 900.f, 0.12f, 0.8f);
  pop.decay = 0.03f, pop.sustain = 0.5f;
  AudioClips::Register("pop", SynthClip("pop", pop));

  SynthParams c1 = tone(Waveform::Square, 988.f, 0.f, 0.07f, 0.3f);
  c1.dutyCycle = 0.25f;
  // Copied after the duty cycle is set, so both notes share the narrow pulse. The second starts
  // 0.06 s in, just before the first ends at 0.07 s.
  SynthParams c2 = c1;
  c2.frequency = 1319.f, c2.delay = 0.06f, c2.duration = 0.16f;
  AudioClips::Register("coin", SynthClip("coin", std::vector<SynthParams>{c1, c2}));

  SynthParams whoosh = tone(Waveform::Noise, 200.f, 0.f, 0.35f, 0.45f);
  whoosh.attack = 0.12f, whoosh.decay = 0.05f, whoosh.sustain = 0.8f, whoosh.release = 0.15f;
  SynthParams sweep = tone(Waveform::Sine, 180.f, 520.f, 0.35f, 0.25f);
  sweep.attack = 0.1f, sweep.release = 0.15f;
  AudioClips::Register("whoosh", SynthClip("whoosh", std::vector<SynthParams>{whoosh, sweep}));

  SynthParams dig = tone(Waveform::Noise, 100.f, 0.f, 0.06f, 0.3f);
  dig.attack = 0.002f, dig.decay = 0.02f, dig.sustain = 0.3f, dig.release = 0.03f;
  AudioClips::Register("dig", SynthClip("dig", dig));

  SynthParams boom = tone(Waveform::Noise, 60.f, 0.f, 0.5f, 0.8f);
  boom.attack = 0.002f, boom.decay = 0.15f, boom.sustain = 0.35f, boom.release = 0.3f;
  SynthParams thump = tone(Waveform::Sine, 110.f, 40.f, 0.4f, 0.8f);
  thump.decay = 0.1f, thump.sustain = 0.4f;
  AudioClips::Register("bomb", SynthClip("bomb", std::vector<SynthParams>{boom, thump}));

  SynthParams hit = tone(Waveform::Triangle, 420.f, 160.f, 0.1f, 0.6f);
  hit.noise = 0.3f;
  AudioClips::Register("hit", SynthClip("hit", hit));

  std::vector<SynthParams> win;
  const float notes[] = {523.f, 659.f, 784.f, 1047.f};
  for (int i = 0; i < 4; ++i) {
    // Notes start 0.11 s apart and last 0.14 s, so each runs into the next; the last is held to
    // 0.78 s.
    SynthParams n = tone(Waveform::Triangle, notes[i], 0.f, i == 3 ? 0.45f : 0.14f, 0.5f);
    n.delay = 0.11f * static_cast<float>(i);
    n.vibratoHz = i == 3 ? 6.f : 0.f;
    n.vibratoDepth = 0.01f;
    win.push_back(n);
  }
  AudioClips::Register("win", SynthClip("win", win));

  std::vector<SynthParams> lose;
  const float down[] = {392.f, 330.f, 262.f};
  for (int i = 0; i < 3; ++i) {
    // Only the last note sinks, from 262 to about 210 Hz.
    SynthParams n = tone(Waveform::Square, down[i], i == 2 ? down[i] * 0.8f : 0.f, i == 2 ? 0.5f : 0.18f, 0.25f);
    n.delay = 0.17f * static_cast<float>(i);
    lose.push_back(n);
  }
  AudioClips::Register("lose", SynthClip("lose", lose));

  // A bought unit pops onto its tile: two quick rising blips.
  SynthParams b1 = tone(Waveform::Sine, 520.f, 780.f, 0.07f, 0.6f);
  // Picks up at 780 Hz, where the first blip's glide ends.
  SynthParams b2 = tone(Waveform::Sine, 780.f, 1180.f, 0.1f, 0.55f, 0.06f);
  AudioClips::Register("buy", SynthClip("buy", std::vector<SynthParams>{b1, b2}));

  // A merge: a bright arpeggio that climbs.
  std::vector<SynthParams> merge;
  const float rising[] = {660.f, 880.f, 1320.f};
  for (int i = 0; i < 3; ++i) {
    SynthParams n = tone(Waveform::Triangle, rising[i], 0.f, i == 2 ? 0.3f : 0.09f, 0.5f, 0.07f * static_cast<float>(i));
    n.vibratoHz = 7.f;
    // Depth 0 cancels the vibrato, so only the last, long note wavers.
    n.vibratoDepth = i == 2 ? 0.012f : 0.f;
    merge.push_back(n);
  }
  AudioClips::Register("merge", SynthClip("merge", merge));

  // A crushed gemstone: a glassy burst and falling shards.
  SynthParams burst = tone(Waveform::Noise, 3000.f, 0.f, 0.18f, 0.45f);
  burst.attack = 0.001f, burst.decay = 0.05f, burst.sustain = 0.3f, burst.release = 0.1f;
  std::vector<SynthParams> crush{burst};
  const float shards[] = {2637.f, 2093.f, 1568.f};
  for (int i = 0; i < 3; ++i) {
    // The shards start at 0.04, 0.09 and 0.14 s, so the last rings on to 0.26 s, after the burst
    // has ended at 0.18 s.
    SynthParams s = tone(Waveform::Triangle, shards[i], shards[i] * 0.97f, 0.12f, 0.35f, 0.04f + 0.05f * static_cast<float>(i));
    s.attack = 0.001f;
    crush.push_back(s);
  }
  AudioClips::Register("crush", SynthClip("crush", crush));

  // A body bouncing off a stone too hard for it: a short metallic ping.
  SynthParams clink = tone(Waveform::Triangle, 1900.f, 1700.f, 0.12f, 0.5f);
  clink.attack = 0.001f, clink.decay = 0.03f, clink.sustain = 0.35f, clink.release = 0.07f;
  clink.noise = 0.1f;
  AudioClips::Register("clink", SynthClip("clink", clink));

  // A bomb set down: a soft low thud.
  SynthParams drop = tone(Waveform::Sine, 240.f, 90.f, 0.16f, 0.7f);
  drop.noise = 0.15f;
  AudioClips::Register("drop", SynthClip("drop", drop));
}

}  // namespace plat
