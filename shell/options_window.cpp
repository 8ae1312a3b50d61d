/*
 * Links two toggles to the callbacks given at opening. Awake subscribes to the toggles, Initialize
 * stores the callbacks and sets the toggles silently, and from then on a change runs through the
 * toggle's handler to the pictures, the callback, the sound and the analytics. The window keeps no
 * switch state of its own beyond the toggles.
 */
#include "shell/options_window.h"

#include "platform/core/node.h"
#include "platform/gui/toggle.h"
#include "platform/publisher/interface_root.h"

void OptionsWindow::Awake() {
  plat::Window::Awake();
  // Subscribed for the object's whole life, not per enable, and matched by the unsubscribes in
  // OnDestroy.
  if (m_soundToggle) m_soundToggle->onValueChanged.Subscribe(this, &OptionsWindow::SoundToggle_OnValueChanged);
  if (m_musicToggle) m_musicToggle->onValueChanged.Subscribe(this, &OptionsWindow::MusicToggle_OnValueChanged);
}

void OptionsWindow::OnDestroy() {
  plat::Window::OnDestroy();
  if (m_soundToggle) m_soundToggle->onValueChanged.Unsubscribe(this);
  if (m_musicToggle) m_musicToggle->onValueChanged.Unsubscribe(this);
}

bool OptionsWindow::Initialize(plat::WindowOpenMode openMode, const plat::ParameterContainer& parameters,
                               std::function<void()> onRefreshed) {
  plat::Window::Initialize(openMode, parameters, std::move(onRefreshed));
  bool soundState = true, musicState = true;
  std::function<void(bool)> soundChanged, musicChanged;
  // Read into locals first, so a missing entry refuses the opening before the stored callbacks or
  // the toggles are changed.
  if (!parameters.TryGet(SOUND_STATE_KEY, soundState) || !parameters.TryGet(MUSIC_STATE_KEY, musicState) ||
      !parameters.TryGet(SOUND_STATE_CHANGED_CALLBACK, soundChanged) ||
      !parameters.TryGet(MUSIC_STATE_CHANGED_CALLBACK, musicChanged))
    return false;
  m_soundStateChangedCallback = std::move(soundChanged);
  m_musicStateChangedCallback = std::move(musicChanged);
  // Set without notifying, or showing the initial state would run the handlers, calling the
  // callbacks, playing the sound and reporting a click nobody made.
  if (m_soundToggle) m_soundToggle->SetIsOnWithoutNotify(soundState);
  if (m_musicToggle) m_musicToggle->SetIsOnWithoutNotify(musicState);
  // The silent sets raise no event, so the pictures have to be brought in line here.
  RefreshImages();
  return true;
}

void OptionsWindow::RefreshImages() {
  auto show = [](plat::Node* image, bool visible) {
    if (image) image->SetActive(visible);
  };
  // A missing toggle counts as off, so its off picture is shown.
  const bool soundOn = m_soundToggle && m_soundToggle->isOn();
  const bool musicOn = m_musicToggle && m_musicToggle->isOn();
  show(m_soundOnImage, soundOn);
  show(m_soundOffImage, !soundOn);
  show(m_musicOnImage, musicOn);
  show(m_musicOffImage, !musicOn);
}

void OptionsWindow::SoundToggle_OnValueChanged(bool isOn) {
  RefreshImages();
  if (m_soundStateChangedCallback) m_soundStateChangedCallback(isOn);
  // Awake subscribes this handler only when the toggle exists, so the dereference relies on
  // m_soundToggle staying set.
  ToggleClicked("SoundToggle", *m_soundToggle);
}

void OptionsWindow::MusicToggle_OnValueChanged(bool isOn) {
  RefreshImages();
  if (m_musicStateChangedCallback) m_musicStateChangedCallback(isOn);
  ToggleClicked("MusicToggle", *m_musicToggle);
}

void OptionsWindow::ToggleClicked(const char* buttonId, plat::Toggle& toggle) {
  plat::InterfaceRoot* root = plat::InterfaceRoot::Instance();
  // Without an interface root there is no sound or report, but the switch's callback has already
  // run.
  if (!root) return;
  root->PlayButtonSound(m_toggleClickedSound);
  root->SendButtonClickAnalytics(buttonId, Id(), toggle.node().name());
}
