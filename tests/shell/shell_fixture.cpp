/*
 * Builds the shell that the state and start-up tests run on: the shipped content, the framework
 * components on one node, and an interface of plain nodes carrying the ids the content refers to.
 * A registered builder creates a level scene with a fresh controller on each load. The helpers run
 * loads to their end and feed touches straight to the interface nodes.
 */
#include "tests/shell/shell_fixture.h"

#include "shell/game_window_directory.h"
#include "shell/pause_game_helper.h"

namespace shelltest {

void ShellTest::SetUp() {
  EngineTest::SetUp();
  // Pause state belongs to the helper class and not to an object, so it would carry over from one
  // test to the next. It is reset here and again in TearDown.
  PauseGameHelper::ForceUnpauseGame();
  content.Load(std::string(BURROWERS_ASSETS_DIR) + "/" + ShellContent::kAssetPath);

  framework = &scene().CreateNode("framework");
  loading = &framework->AddComponent<plat::LoadingManager>();
  runner = &framework->AddComponent<plat::StateMachineRunner>();
  // Points into the content member, so the content has to be loaded first and outlive the runner's
  // use of it.
  runner->description = &content.publisher.stateMachine();
  windows = &framework->AddComponent<plat::WindowSystem>();
  back = &framework->AddComponent<plat::BackButtonHandler>();
  back->quitWhenNothingToClose = false;
  loading->RegisterLevelScene("ShellLevel", [this](plat::Scene& s) {
    // Counts the scene builds, which lets a test detect a reload of the level that is already
    // current.
    ++levelBuilds;
    auto& c = s.CreateNode("GameController").AddComponent<GameController>();
    c.m_stateMachineDescription = &content.publisher.stateMachine();
    c.m_idleState = content.idleState;
    c.m_menuState = content.menuState;
    c.m_shopState = content.shopState;
  });

  plat::Node& uiNode = scene().CreateNode("ui", framework);
  ui = &uiNode.AddComponent<SkeletonGameUI>();
  for (const char* layer : {"Menu", "GameplayLayer", "WalletLayer"}) {
    plat::Node& n = scene().CreateNode(layer, &uiNode);
    n.AddComponent<plat::InterfaceNode>().id = layer;
    // The menu and gameplay layers start hidden, so a test that finds one visible knows a state
    // has shown it. The wallet layer starts visible and is hidden by the end-game states.
    if (std::string(layer) != "WalletLayer") n.SetActive(false);
  }
  for (const char* area : {"MenuTouchArea", "WinButton", "LoseButton", "Elsewhere"})
    scene().CreateNode(area, &uiNode).AddComponent<plat::InterfaceNode>().id = area;
  for (const char* id : {GameWindowDirectory::OPTIONS_WINDOW_ID, GameWindowDirectory::WIN_WINDOW_ID,
                         GameWindowDirectory::LOSE_WINDOW_ID, GameWindowDirectory::SHOP_WINDOW_ID}) {
    plat::Node& n = scene().CreateNode(id, framework);
    n.SetActive(false);
    // The window() helper casts to RecordingWindow without a check, so a window registered here
    // must be of that type.
    windows->RegisterWindow(id, &n.AddComponent<RecordingWindow>());
  }
  Frames(1);  // the machine enters its initial state
}

void ShellTest::TearDown() {
  PauseGameHelper::ForceUnpauseGame();
  EngineTest::TearDown();
}

void ShellTest::Load(int index) { Load(levels().At(static_cast<std::size_t>(index))); }

void ShellTest::Load(const plat::LevelDescriptionPtr& level) {
  loading->StartLoading(level);
  // Gives up after 120 frames without reporting it. A load that hangs shows up in the caller's own
  // checks.
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
}

void ShellTest::Touch(const std::string& id, plat::PointerEventKind kind) {
  plat::InterfaceNode* n = nullptr;
  ASSERT_TRUE(ui->TryGetInterfaceNode(id, n)) << id;
  // Reports the event on the node directly, with no pointer position or hit test. The touch areas
  // hang under the interface root and not under a layer, so hiding a layer does not deactivate
  // them.
  plat::TouchAreaListener::Report(*n, kind, {});
}

// An id with no node counts as not visible.
bool ShellTest::LayerVisible(const char* id) const {
  plat::InterfaceNode* n = nullptr;
  return ui->TryGetInterfaceNode(id, n) && n->IsVisible();
}

}  // namespace shelltest
