#pragma once
// GameController: the shell's hub on the publisher framework. It changes
// levels (windows closed, idle state, load), opens the shop and the options
// window (pausing the game while it is up), and, as the level scene's
// initialiser, sends every finished load to the main menu. The first
// controller is Instance; a second one stays alive unregistered.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/publisher/loading_types.h"
#include "platform/publisher/state_machine_description.h"
#include "platform/publisher/window.h"

class GameController : public plat::Component, public plat::SceneInitializer {
 public:
  plat::StateMachineDescription* m_stateMachineDescription = nullptr;
  plat::State* m_idleState = nullptr;
  plat::State* m_menuState = nullptr;
  plat::State* m_shopState = nullptr;
  static GameController* Instance() { return s_instance; }
  // The options window's switches; they live only here, for this object's lifetime.
  bool m_dummySoundState = true;
  bool m_dummyMusicState = true;

  void ChangeLevel(plat::LevelDescriptionPtr levelToLoad);
  void OpenShop(const std::string& source);
  void OpenOptions(const std::string& source);

  plat::Routine InitializeBeforeLoadingEnds(plat::LoadingProgressPtr loadingProgress,
                                            plat::LoadingSettings loadingSettings,
                                            plat::LevelDescriptionPtr levelInfo) override;
  plat::Node& GetSceneObject() override { return node(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OptionsWindow_OnClosed(plat::Window& window, plat::WindowCloseMode mode, bool animated);

  static GameController* s_instance;
  plat::Window* optionsWindow_ = nullptr;
  std::weak_ptr<void> optionsWindowLife_;
};
