#pragma once
// MenuStateBehaviour: the main menu. While it is current the menu layer is
// shown, the back button works, and a pointer-down on the "MenuTouchArea"
// starts the game (moves the machine to m_nextState).
#include "platform/publisher/int_data_value.h"
#include "platform/publisher/level_collection.h"
#include "platform/publisher/state_behaviour.h"
#include "platform/publisher/touch_area_listener.h"

class MenuStateBehaviour : public plat::StateBehaviour {
 public:
  static constexpr const char* MENU_TOUCH_AREA_ID = "MenuTouchArea";

  plat::State* m_nextState = nullptr;
  plat::IntDataValue* m_currentLevelIndex = nullptr;
  plat::LevelCollection* m_allLevels = nullptr;

  ~MenuStateBehaviour() override;
  void OnEnterState(plat::State* parentState) override;
  void OnExitState(plat::State* parentState) override;

 private:
  void TouchAreaListener_OnTouchAreaEvent(plat::InterfaceNode& node, plat::PointerEventKind kind,
                                          const plat::PointerEventData& data);
};
