#pragma once
// WinStateBehaviour: a won level pays its reward, records the next level's
// index and opens the winning end-game window, whose button loads the next
// level (the first after the last).
#include "platform/publisher/int_data_value.h"
#include "platform/publisher/level_collection.h"
#include "shell/end_game_state_behaviour.h"

class WinStateBehaviour : public EndGameStateBehaviour {
 public:
  plat::LevelCollection* m_allLevels = nullptr;
  plat::IntDataValue* m_currentLevelScriptableData = nullptr;
  plat::IntDataValue* m_moneyAmountScriptableData = nullptr;

  void OnEnterState(plat::State* parentState) override;

 private:
  void NextLevelCallback();
};
