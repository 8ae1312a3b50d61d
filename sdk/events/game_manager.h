#pragma once
// GameManager: the game's heartbeat. It keeps no state; it relays start, end,
// reset and level-built calls from the part that decides to every listener.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace Quenvo {

class GameManager : public plat::Component {
 public:
  static inline thread_local GameManager* Instance = nullptr;
  static inline thread_local plat::Event<> OnGameStart{"GameManager.OnGameStart"};
  static inline thread_local plat::Event<bool> OnGameEnd{"GameManager.OnGameEnd"};
  static inline thread_local plat::Event<bool> OnGameReset{"GameManager.OnGameReset"};
  static inline thread_local plat::Event<> OnLevelCreated{"GameManager.OnLevelCreated"};

  void StartGame() { OnGameStart.Raise(); }
  void EndGame(bool success) { OnGameEnd.Raise(success); }
  void ResetGame(bool success) { OnGameReset.Raise(success); }
  void LevelCreated() { OnLevelCreated.Raise(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quenvo
