#pragma once
// A small synthesiser, so the game needs no audio files: tones (sine, square,
// triangle, saw) and noise with an attack-decay-sustain-release envelope, a
// pitch sweep and vibrato. Several voices with start delays make a jingle.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace plat {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SynthParams {
  Waveform wave = Waveform::Sine;
  float frequency = 440.f;     // Hz at the start
  float endFrequency = 0.f;    // Hz at the end (exponential sweep); 0 keeps `frequency`
  float duration = 0.2f;       // seconds from the attack to the end of the release
  float delay = 0.f;           // seconds of silence before this voice (for jingles)
  float attack = 0.005f;       // seconds
  float decay = 0.05f;         // seconds
  float sustain = 0.7f;        // level held after the decay, 0..1
  float release = 0.08f;       // seconds
  float volume = 0.8f;         // 0..1
  float noise = 0.f;           // 0..1 of white noise mixed into a tone
  float dutyCycle = 0.5f;      // square wave
  float vibratoHz = 0.f;
  float vibratoDepth = 0.f;    // fraction of the frequency
  std::uint32_t seed = 1;      // noise
};

// One voice.
AudioClipPtr SynthClip(const std::string& name, const SynthParams& params, int sampleRate = 44100);
// Several voices mixed (each starting after its delay), clipped to -1..1.
AudioClipPtr SynthClip(const std::string& name, const std::vector<SynthParams>& voices, int sampleRate = 44100);

// Registers the game's synthesised sounds in AudioClips ("click", "pop", "coin",
// "whoosh", "dig", "bomb", "win", "lose", "hit", "buy", "merge", "crush", "clink",
// "drop"), replacing clips of those names.
void RegisterSynthClips();

}  // namespace plat
