#pragma once
// The shell on a bare framework: state machine, loading manager, window system,
// back button and the interface root with its layers and touch areas, all on
// one object kept across loads. The windows record what they are opened with,
// so the states can be checked apart from the windows' looks.
#include <string>

#include "platform/core/node.h"
#include "platform/publisher/back_button_handler.h"
#include "platform/publisher/loading_manager.h"
#include "platform/publisher/state_machine_runner.h"
#include "platform/publisher/window_system.h"
#include "shell/game_controller.h"
#include "shell/game_level_info.h"
#include "shell/shell_content.h"
#include "shell/skeleton_game_ui.h"
#include "tests/support/engine_fixture.h"

namespace shelltest {

struct RecordingWindow : plat::Window {
  bool Initialize(plat::WindowOpenMode mode, const plat::ParameterContainer& p, std::function<void()> r) override {
    plat::Window::Initialize(mode, p, std::move(r));
    parameters = p;
    ++initializeCount;
    return true;
  }
  template <typename T>
  T Get(const char* key) const {
    T out{};
    parameters.TryGet(key, out);
    return out;
  }
  plat::ParameterContainer parameters;
  int initializeCount = 0;
};

class ShellTest : public testsupport::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a level of the collection (or any level) and runs until the load has ended.
  void Load(int index);
  void Load(const plat::LevelDescriptionPtr& level);
  void Touch(const std::string& id, plat::PointerEventKind kind);
  plat::State* S(const char* name) const { return content.publisher.stateMachine().FindState(name); }
  plat::State* Current() const { return runner->CurrentState(); }
  plat::LevelCollection& levels() const { return *content.publisher.FindLevelCollection("AllLevels"); }
  plat::IntDataValue& value(const char* name) const { return *content.publisher.FindDataValue(name); }
  RecordingWindow& window(const char* id) const {
    return *static_cast<RecordingWindow*>(windows->FindWindow(id));
  }
  bool LayerVisible(const char* id) const;
  GameController* controller() const { return GameController::Instance(); }

  ShellContent content;
  plat::Node* framework = nullptr;
  plat::StateMachineRunner* runner = nullptr;
  plat::LoadingManager* loading = nullptr;
  plat::WindowSystem* windows = nullptr;
  plat::BackButtonHandler* back = nullptr;
  SkeletonGameUI* ui = nullptr;
  int levelBuilds = 0;
};

}  // namespace shelltest
