#pragma once
// ScreenHUDHigh: the upper HUD ("HUDHigh"). It shows how far the player is,
// as a bar between level numbers or as a row of step pins for the current
// world (the level settings choose, one way on the start screen and another
// in play), and carries the virtual stick and the first-person twin sticks.
// The level pushes its progress here while the HUD lives.
#include <glm/glm.hpp>
#include <memory>

#include "gameplay/terrain/level_progress_view.h"
#include "sdk/levels/level_type.h"
#include "ui/dig_meter.h"
#include "ui/fps_twin_sticks.h"
#include "ui/progression_bar.h"
#include "ui/progression_steps.h"
#include "ui/screen_ui.h"
#include "ui/virtual_stick.h"

namespace Quenvo {

class GameSettings;

class ScreenHUDHigh : public ScreenUI, public ILevelProgressView {
 public:
  std::shared_ptr<const GameSettings> gameSettings;
  ProgressionBar progressionBar;
  ProgressionSteps progressionSteps;
  VirtualStick virtualStick;
  FpsTwinSticks fpsTwinSticks;
  // Beside the progress widgets: the share dug during a run, the needed share marked.
  DigMeter digMeter;
  // The progress widgets' node, and how far it rises during a run (into the row
  // the wallet and the gear leave free), so the pit stays in sight below it.
  plat::RectTransform* progressPlacement = nullptr;
  float runRise = 0.f;
  // A notch pushes the whole HUD down onto the far wall; during a run the widgets
  // rise that much further, as far as the room left above them in the safe area.
  float runHeadroom = 0.f;

  void ShowScreen(bool show) override;
  // Completion over the share needed to win: 1 is the threshold.
  void SetProgression(float progression) override {
    progressionBar.SetProgression(progression);
    digMeter.SetProgression(progression);
  }
  void SetCompleteCurrentStep();

  void ShowVirtualStick(bool show) { virtualStick.ShowVirtualStick(show); }
  void EnableTwinSticks(bool enable) { fpsTwinSticks.EnableTwinSticks(enable); }
  void ActiveVirtualStick(glm::vec2 position) { virtualStick.ActiveStick(position); }
  void MoveVirtualStick(glm::vec2 position) { virtualStick.MoveStick(position); }
  void InactiveVirtualStick() { virtualStick.InactiveStick(); }

  void GameManager_OnGameStart();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void ChooseWidget(LevelProgressionType type);
  void PlaceProgress(bool running);
  void PublishCeiling() const;
  const GameSettings& Settings() const;
  bool subscribed_ = false;
  bool running_ = false;
  float placedRise_ = -1.f;
};

}  // namespace Quenvo
