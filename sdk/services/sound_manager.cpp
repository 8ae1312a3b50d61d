/*
 * Keeps one registered SoundManager and plays table effects through it. Without a save record
 * sound counts as on; a name missing from the table plays nothing.
 */
#include "sdk/services/sound_manager.h"

#include "platform/core/scene.h"
#include "sdk/save/save_manager.h"

namespace Quenvo {

void SoundManager::Awake() {
  if (Instance && Instance != this) {
    scene().Destroy(this);  // only this component goes; its object stays
    return;
  }
  Instance = this;
}

void SoundManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here, and must not unregister the instance
  // that stays.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::PlaySoundEffect(const std::string& _SoundName) {
  if (SaveManager::saveContainer && !SaveManager::saveContainer->settings.isSoundsOn) return;
  if (!Instance || !Instance->soundSettings) return;
  // The component's own source wins; the engine's back end is the fallback.
  plat::AudioBackend& source = Instance->AuS_SoundsEffects ? *Instance->AuS_SoundsEffects : plat::Audio::Backend();
  for (const SoundEffect& effect : Instance->soundSettings->Li_SoundEffects)
    if (effect.s_SoundEffectName == _SoundName) source.PlayOneShot(effect.Audio_Clip, effect.volume);
}

}  // namespace Quenvo
