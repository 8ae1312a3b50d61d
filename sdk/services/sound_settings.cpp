#include "sdk/services/sound_settings.h"

#include "platform/audio/audio_clips.h"
#include "sdk/services/json_document.h"
#include "sdk/services/settings_file.h"

namespace Quenvo {

SoundSettings SoundSettings::Load(const std::string& path) {
  const SettingsFile file(path);
  const auto& o = file.root();
  file.RejectUnknownFields(o, "", {"Li_SoundEffects"});
  SoundSettings s;
  const auto& list = file.Array(o, "", "Li_SoundEffects");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "Li_SoundEffects[" + std::to_string(i) + "]";
    const auto& e = list[i];
    file.RequireObject(e, where);
    file.RejectUnknownFields(e, where, {"s_SoundEffectName", "Audio_Clip", "volume", "hasVariablePitch", "pitchMin", "pitchMax"});
    SoundEffect effect;
    std::string clip;
    file.Read(e, where, "s_SoundEffectName", effect.s_SoundEffectName);
    file.Read(e, where, "Audio_Clip", clip);
    // A volume past 1 only clips; pitches past these are no longer the sound.
    file.ReadIn(e, where, "volume", effect.volume, 0.f, 1.f);
    file.Read(e, where, "hasVariablePitch", effect.hasVariablePitch);
    file.ReadIn(e, where, "pitchMin", effect.pitchMin, 0.1f, 4.f);
    file.ReadIn(e, where, "pitchMax", effect.pitchMax, 0.1f, 4.f);
    if (effect.s_SoundEffectName.empty()) file.Fail(where + ".s_SoundEffectName", "missing or empty");
    if (clip.empty()) file.Fail(where + ".Audio_Clip", "missing or empty");
    effect.Audio_Clip = plat::AudioClips::Find(clip);
    if (!effect.Audio_Clip) file.Fail(where + ".Audio_Clip", "no sound clip named " + JsonDocument::Quoted(clip));
    s.Li_SoundEffects.push_back(std::move(effect));
  }
  return s;
}

}  // namespace Quenvo
