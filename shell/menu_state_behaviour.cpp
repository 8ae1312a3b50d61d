/*
 * Runs the menu for as long as its state is current: entering shows the layer, publishes the
 * current level's index and starts listening for touches, and leaving undoes the layer and the
 * listening. A press on the menu's touch area asks the runner for the next state.
 */
#include "shell/menu_state_behaviour.h"

#include "platform/publisher/back_button_handler.h"
#include "platform/publisher/interface_root.h"
#include "platform/publisher/loading_manager.h"
#include "platform/publisher/state_machine_runner.h"
#include "shell/shell_layers.h"

// The touch event is static and can outlive this object, so a behaviour destroyed while its state
// is current must still leave it.
MenuStateBehaviour::~MenuStateBehaviour() { plat::TouchAreaListener::OnTouchAreaEvent.Unsubscribe(this); }

void MenuStateBehaviour::OnEnterState(plat::State* parentState) {
  plat::StateBehaviour::OnEnterState(parentState);
  plat::BackButtonHandler::SetHandlingEnabled(true);
  ShellLayers::Show(ShellLayers::MENU);
  auto* loading = plat::LoadingManager::Instance();
  int index = -1;
  // The index is written only when the current level is found in the collection; otherwise the
  // data value is left as it was.
  if (loading && loading->CurrentLevel() && m_allLevels && m_currentLevelIndex &&
      m_allLevels->TryGetLevelIndex(loading->CurrentLevel().get(), index))
    m_currentLevelIndex->SetValue(index);
  // Unsubscribing first keeps a single subscription if the state is entered again without an exit,
  // so one press starts one transition.
  plat::TouchAreaListener::OnTouchAreaEvent.Unsubscribe(this);
  plat::TouchAreaListener::OnTouchAreaEvent.Subscribe(this, &MenuStateBehaviour::TouchAreaListener_OnTouchAreaEvent);
}

void MenuStateBehaviour::OnExitState(plat::State* parentState) {
  plat::StateBehaviour::OnExitState(parentState);
  ShellLayers::Hide(ShellLayers::MENU);
  plat::TouchAreaListener::OnTouchAreaEvent.Unsubscribe(this);
}

void MenuStateBehaviour::TouchAreaListener_OnTouchAreaEvent(plat::InterfaceNode& node, plat::PointerEventKind kind,
                                                            const plat::PointerEventData&) {
  // Only the press counts; other pointer events on the area, and touches on other areas, are
  // ignored.
  if (node.Id() != MENU_TOUCH_AREA_ID || kind != plat::PointerEventKind::PointerDown) return;
  if (Runner()) Runner()->StartTransition(m_nextState);
}
