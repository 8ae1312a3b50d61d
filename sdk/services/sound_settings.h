#pragma once
// SoundSettings: the table of named sound effects.
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace Quenvo {

class SoundEffect {
 public:
  std::string s_SoundEffectName;
  plat::AudioClipPtr Audio_Clip;
  float volume = 1.f;
  // Designer fields the player does not apply.
  bool hasVariablePitch = false;
  float pitchMin = 1.f;
  float pitchMax = 1.f;
};

class SoundSettings {
 public:
  std::vector<SoundEffect> Li_SoundEffects;

  // Each entry names its clip ("Audio_Clip") by a name registered in
  // plat::AudioClips, so the clips must be registered first. Throws
  // std::runtime_error with one line naming the file, the field and the fault.
  static SoundSettings Load(const std::string& path);
  static constexpr const char* kAssetPath = "settings/sound_settings.json";
};

}  // namespace Quenvo
