#pragma once
// SoundManager: plays the sound table's effects by name, when the player's
// sound switch is on.
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "sdk/services/sound_settings.h"

namespace Quenvo {

class SoundManager : public plat::Component {
 public:
  static inline thread_local SoundManager* Instance = nullptr;
  plat::AudioBackend* AuS_SoundsEffects = nullptr;  // the source all effects play on; null: the engine's back end
  std::shared_ptr<const SoundSettings> soundSettings;

  // Plays every table entry of that name, together, if sound is on.
  static void PlaySoundEffect(const std::string& _SoundName);
  void PlaySoundUIButton() { PlaySoundEffect("Button"); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quenvo
