/*
 * Drives a three-state machine and checks the order of enter and exit callbacks, the change event,
 * touch transitions and the link between a description and its runner. The description holds the
 * states and can outlive the runner, which is a component that enters the initial state once
 * frames run. Each state carries a logging behaviour, so the shared log shows the exact callback
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/publisher/interface_node.h"
#include "platform/publisher/state_machine_runner.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::State;

// Logs its enter and exit, and can move the machine on from its enter callback.
struct Logger : plat::StateBehaviour {
  Logger(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
  void OnEnterState(State* s) override {
    // This class sets nothing behind IsInState() or Runner(), so both rest on the base call, and
    // Runner() is needed a few lines down.
    plat::StateBehaviour::OnEnterState(s);
    log.push_back("enter " + name);
    // Logged before the forward, so the log can tell a nested transition from one that waited its
    // turn.
    if (forwardTo) Runner()->StartTransition(forwardTo);
  }
  void OnExitState(State* s) override {
    plat::StateBehaviour::OnExitState(s);
    log.push_back("exit " + name);
  }
  std::string name;
  std::vector<std::string>& log;
  State* forwardTo = nullptr;
};

class StateMachine : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* n : {"Idle", "Menu", "Game"}) {
      State& s = description.AddState(n);
      // The description takes ownership; the kept pointers follow the list order, so loggers[0] is
      // Idle, [1] Menu and [2] Game.
      loggers.push_back(&s.AddBehaviour(std::make_unique<Logger>(n, log)));
    }
    description.initialState = description.FindState("Idle");
    runner = &scene().CreateNode("machine").AddComponent<plat::StateMachineRunner>();
    runner->description = &description;
  }
  State* S(const char* n) { return description.FindState(n); }
  // Makes a new node for every call and reports the event through the static listener, so the
  // runner must match on the area's id rather than on a known node.
  void TouchArea(const char* id, plat::PointerEventKind kind) {
    auto& area = scene().CreateNode(std::string("area ") + id).AddComponent<plat::InterfaceNode>();
    area.id = id;
    plat::TouchAreaListener::Report(area, kind, {});
  }

  plat::StateMachineDescription description{"Flow"};
  std::vector<std::string> log;
  std::vector<Logger*> loggers;
  plat::StateMachineRunner* runner = nullptr;
};

TEST_F(StateMachine, EntersTheInitialStateAtStartAndPublishesItsRunner) {
  EXPECT_EQ(description.CurrentRunner(), nullptr);
  Frames(1);
  EXPECT_EQ(description.CurrentRunner(), runner);
  EXPECT_EQ(runner->CurrentState(), S("Idle"));
  EXPECT_EQ(log, std::vector<std::string>{"enter Idle"});
  EXPECT_TRUE(loggers[0]->IsInState());
  EXPECT_EQ(loggers[0]->Runner(), runner);
}

TEST_F(StateMachine, TransitionExitsThenEntersAndDescriptionForwardsToRunner) {
  Frames(1);
  // Goes through the description, which passes the call to its current runner; the change takes
  // effect within the call.
  description.StartTransition(S("Menu"));
  EXPECT_EQ(runner->CurrentState(), S("Menu"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Menu"}));
  EXPECT_FALSE(loggers[0]->IsInState());
  runner->StartTransition(nullptr);  // ignored
  EXPECT_EQ(runner->CurrentState(), S("Menu"));
}

TEST_F(StateMachine, TransitionStartedWhileEnteringWaitsForTheEnterToFinish) {
  Frames(1);
  loggers[1]->forwardTo = S("Game");
  std::vector<std::pair<State*, State*>> changes;
  runner->OnStateChanged.Subscribe(&changes, [&](State* a, State* b) { changes.push_back({a, b}); });
  runner->StartTransition(S("Menu"));
  EXPECT_EQ(runner->CurrentState(), S("Game"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Menu", "exit Menu", "enter Game"}));
  // Menu to Game is reported as a change of its own after Idle to Menu; the passing state is not
  // skipped.
  EXPECT_EQ(changes, (std::vector<std::pair<State*, State*>>{{S("Idle"), S("Menu")}, {S("Menu"), S("Game")}}));
}

TEST_F(StateMachine, TouchTransitionsFireOnPointerDownFromTheirStateOnly) {
  // Added before the first frame, so it is present when the runner starts.
  description.touchTransitions.push_back({S("Menu"), S("Game"), "Play"});
  Frames(1);
  TouchArea("Play", plat::PointerEventKind::PointerDown);  // in Idle: not this transition's state
  EXPECT_EQ(runner->CurrentState(), S("Idle"));
  runner->StartTransition(S("Menu"));
  struct Case {
    const char* id;
    plat::PointerEventKind kind;
  } ignored[] = {{"Play", plat::PointerEventKind::PointerUp},
                 {"Play", plat::PointerEventKind::PointerClick},
                 {"Other", plat::PointerEventKind::PointerDown}};
  for (const Case& c : ignored) {
    TouchArea(c.id, c.kind);
    EXPECT_EQ(runner->CurrentState(), S("Menu")) << c.id;
  }
  // The same area and kind as the first touch, but now the machine is in Menu, so it fires.
  TouchArea("Play", plat::PointerEventKind::PointerDown);
  EXPECT_EQ(runner->CurrentState(), S("Game"));
}

TEST_F(StateMachine, DestroyedRunnerLeavesTheDescriptionWithoutOne) {
  Frames(1);
  scene().DestroyImmediate(&runner->node());
  EXPECT_EQ(description.CurrentRunner(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle"}));  // a stopped machine leaves its state
  description.StartTransition(S("Menu"));  // nothing to run it: no effect
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
