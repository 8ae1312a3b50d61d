#include "sdk/services/sound_settings.h"

#include <charconv>
#include <string>

#include "platform/audio/audio_clips.h"
#include "platform/data/json_document.h"
#include "platform/data/strict_json_object.h"

namespace Quenvo {
namespace {

// A float as a designer wrote it: the shortest text that reads back to it.
std::string Written(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

SoundSettings SoundSettings::Load(const std::string& path) {
  const nlohmann::json document = plat::JsonDocument::Load(path);
  plat::StrictJsonObject o(document, path);
  SoundSettings s;
  o.Objects("Li_SoundEffects", [&](plat::StrictJsonObject& e) {
    SoundEffect effect;
    effect.s_SoundEffectName = e.String("s_SoundEffectName", "");
    const std::string clip = e.String("Audio_Clip", "");
    // A volume past 1 only clips; pitches past these are no longer the sound.
    effect.volume = e.FloatIn("volume", 0.f, 1.f, effect.volume);
    effect.hasVariablePitch = e.Bool("hasVariablePitch", effect.hasVariablePitch);
    effect.pitchMin = e.FloatIn("pitchMin", 0.1f, 4.f, effect.pitchMin);
    effect.pitchMax = e.FloatIn("pitchMax", 0.1f, 4.f, effect.pitchMax);
    // A range turned round is a slip that a later use of the pitch would trip on.
    if (effect.pitchMin > effect.pitchMax)
      e.Fail("pitchMin", Written(effect.pitchMin) + " is above pitchMax (" + Written(effect.pitchMax) + ")");
    if (effect.s_SoundEffectName.empty()) e.Fail("s_SoundEffectName", "missing or empty");
    if (clip.empty()) e.Fail("Audio_Clip", "missing or empty");
    effect.Audio_Clip = plat::AudioClips::Find(clip);
    if (!effect.Audio_Clip) e.Fail("Audio_Clip", "no sound clip named " + plat::JsonDocument::Quoted(clip));
    s.Li_SoundEffects.push_back(std::move(effect));
  });
  o.Finish();
  return s;
}

}  // namespace Quenvo
