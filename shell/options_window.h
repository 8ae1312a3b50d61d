#pragma once
// OptionsWindow: the sound and music switches. The switches it is opened with
// are shown without raising anything; a change by the player refreshes the
// on/off pictures, calls that switch's callback, plays the toggle sound and
// reports the click.
#include <functional>

#include "platform/audio/audio.h"
#include "platform/publisher/window.h"

namespace plat {
class Toggle;
class Node;
}  // namespace plat

class OptionsWindow : public plat::Window {
 public:
  static constexpr const char* MUSIC_STATE_KEY = "MusicState";
  static constexpr const char* SOUND_STATE_KEY = "SoundState";
  static constexpr const char* SOUND_STATE_CHANGED_CALLBACK = "SoundChangedCallback";
  static constexpr const char* MUSIC_STATE_CHANGED_CALLBACK = "MusicChangedCallbacks";

  plat::Toggle* m_soundToggle = nullptr;
  plat::Node* m_soundOnImage = nullptr;
  plat::Node* m_soundOffImage = nullptr;
  plat::Toggle* m_musicToggle = nullptr;
  plat::Node* m_musicOnImage = nullptr;
  plat::Node* m_musicOffImage = nullptr;
  plat::AudioClipPtr m_toggleClickedSound;
  std::function<void(bool)> m_soundStateChangedCallback;
  std::function<void(bool)> m_musicStateChangedCallback;

  bool Initialize(plat::WindowOpenMode openMode, const plat::ParameterContainer& parameters,
                  std::function<void()> onRefreshed) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshImages();
  void SoundToggle_OnValueChanged(bool isOn);
  void MusicToggle_OnValueChanged(bool isOn);
  void ToggleClicked(const char* buttonId, plat::Toggle& toggle);
};
