#pragma once
// ShopStateBehaviour: the shop window is up while this state is current. The
// player closing it returns to the main menu; leaving the state another way
// closes the window from code.
#include <memory>

#include "platform/publisher/state_behaviour.h"
#include "platform/publisher/window.h"

class ShopStateBehaviour : public plat::StateBehaviour {
 public:
  plat::State* m_mainMenuState = nullptr;
  plat::Window* m_shopWindow = nullptr;
  bool m_manuallyClosed = false;

  ~ShopStateBehaviour() override;
  void OnEnterState(plat::State* parentState) override;
  void OnExitState(plat::State* parentState) override;

 private:
  void ShopWindow_OnClosed(plat::Window& window, plat::WindowCloseMode mode, bool animated);
  void Unsubscribe();
  std::weak_ptr<void> shopWindowLife_;
};
