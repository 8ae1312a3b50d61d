#include "shell/shop_state_behaviour.h"

#include "platform/core/node.h"
#include "platform/publisher/state_machine_runner.h"
#include "platform/publisher/window_system.h"
#include "shell/game_window_directory.h"

ShopStateBehaviour::~ShopStateBehaviour() { Unsubscribe(); }

void ShopStateBehaviour::OnEnterState(plat::State* parentState) {
  plat::StateBehaviour::OnEnterState(parentState);
  Unsubscribe();
  m_shopWindow = GameWindowDirectory::OpenShopWindow();
  m_manuallyClosed = false;
  if (!m_shopWindow) return;
  shopWindowLife_ = m_shopWindow->node().LifeToken();
  m_shopWindow->OnClosed.Subscribe(this, &ShopStateBehaviour::ShopWindow_OnClosed);
}

void ShopStateBehaviour::OnExitState(plat::State* parentState) {
  plat::StateBehaviour::OnExitState(parentState);
  // Unsubscribed before closing: the code's own close must not read as the
  // player's and send the machine back to the menu from wherever it is going.
  Unsubscribe();
  auto* windows = plat::WindowSystem::Instance();
  if (!m_manuallyClosed && windows && windows->IsWindowOpen(m_shopWindow))
    m_shopWindow->Close(plat::WindowCloseMode::NotUserControlled, false);
}

void ShopStateBehaviour::ShopWindow_OnClosed(plat::Window&, plat::WindowCloseMode, bool) {
  m_manuallyClosed = true;
  if (Runner()) Runner()->StartTransition(m_mainMenuState);
}

void ShopStateBehaviour::Unsubscribe() {
  if (m_shopWindow && !shopWindowLife_.expired()) m_shopWindow->OnClosed.Unsubscribe(this);
}
