// The frame walks only the components whose class has the hook it calls (and
// the physics layer delivers contacts only to those with the callback):
// which hooks a class counts as having (its own overrides, inherited ones,
// private ones), and that the walks keep creation order across kinds and
// survive components destroyed in the middle of a walk. A component that
// rests its hook is passed over and, woken, runs in its old place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::Component;

std::vector<std::string> g_calls;

struct NoHooks : Component {
  void Start() override {}
};
struct UpdateOnly : Component {
  std::string id;
  explicit UpdateOnly(std::string i = "u") : id(std::move(i)) {}
  void Update() override { g_calls.push_back(id + ":Update"); }
};
struct Inherits : UpdateOnly {
  using UpdateOnly::UpdateOnly;
};
struct PrivateLate : Component {
 private:
  void LateUpdate() override { g_calls.push_back("late"); }
};
struct AllHooks : Component {
  std::string id;
  Component* victim = nullptr;  // destroyed at once from this one's Update
  explicit AllHooks(std::string i) : id(std::move(i)) {}
  void FixedUpdate() override { g_calls.push_back(id + ":Fixed"); }
  void Update() override {
    g_calls.push_back(id + ":Update");
    if (victim) scene().DestroyImmediate(victim), victim = nullptr;
  }
  void LateUpdate() override { g_calls.push_back(id + ":Late"); }
};

// The contact callbacks are told apart the same way.
struct TriggerOnly : Component {
  void OnTriggerEnter(plat::Collider&) override {}
};
struct TouchesPrivately : TriggerOnly {
 private:
  void OnCollisionEnter(const plat::Collision&) override {}
};
static_assert(Component::ContactHooksOf<NoHooks>() == 0);
static_assert(Component::ContactHooksOf<TriggerOnly>() == Component::kTriggerEnterHook);
static_assert(Component::ContactHooksOf<TouchesPrivately>() ==
              (Component::kTriggerEnterHook | Component::kCollisionEnterHook));

static_assert(Component::FrameHooksOf<NoHooks>() == 0);
static_assert(Component::FrameHooksOf<UpdateOnly>() == Component::kUpdateHook);
static_assert(Component::FrameHooksOf<Inherits>() == Component::kUpdateHook);
static_assert(Component::FrameHooksOf<PrivateLate>() == Component::kLateUpdateHook);
static_assert(Component::FrameHooksOf<AllHooks>() == Component::kAllFrameHooks);

// Rests its Update after each call until woken; `wakes` is woken from this one's Update.
struct Sleeper : Component {
  std::string id;
  Sleeper* wakes = nullptr;
  explicit Sleeper(std::string i) : id(std::move(i)) {}
  void Wake() { SetHookResting(kUpdateHook, false); }
  void Update() override {
    g_calls.push_back(id + ":Update");
    if (wakes) wakes->Wake();
    SetHookResting(kUpdateHook, true);
  }
};

class FrameHooks : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(FrameHooks, EachWalkCallsItsHookInCreationOrderWhateverTheKind) {
  auto& n = scene().CreateNode("n");
  n.AddComponent<AllHooks>("a");
  n.AddComponent<NoHooks>();
  n.AddComponent<Inherits>("i");
  n.AddComponent<PrivateLate>();
  n.AddComponent<AllHooks>("b");
  Frames(2);  // the second frame has a fixed step
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Fixed", "b:Fixed", "a:Update", "i:Update", "b:Update", "a:Late", "late",
                                               "b:Late"}));
}

TEST_F(FrameHooks, AComponentDestroyedMidWalkIsSkippedAndTheRestRun) {
  auto& n = scene().CreateNode("n");
  auto& first = n.AddComponent<AllHooks>("a");
  auto& doomed = n.AddComponent<UpdateOnly>("doomed");
  n.AddComponent<UpdateOnly>("after");
  Frames(1);
  first.victim = &doomed;
  g_calls.clear();
  Frames(1);  // 2/60 s: one fixed step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Fixed", "a:Update", "after:Update", "a:Late"}));
  // Compacted at the end of the frame: the next walks still find everyone left.
  n.AddComponent<UpdateOnly>("new");
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Fixed", "a:Update", "after:Update", "new:Update", "a:Late"}));
}

TEST_F(FrameHooks, DisabledAndInactiveComponentsAreNotCalled) {
  auto& on = scene().CreateNode("on").AddComponent<UpdateOnly>("on");
  auto& off = scene().CreateNode("off").AddComponent<UpdateOnly>("off");
  auto& hidden = scene().CreateNode("hidden").AddComponent<UpdateOnly>("hidden");
  Frames(1);
  off.SetEnabled(false);
  hidden.node().SetActive(false);
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"on:Update"}));
  (void)on;
}

TEST_F(FrameHooks, ARestingHookIsPassedOverAndWokenRunsInItsPlaceThroughCompaction) {
  auto& n = scene().CreateNode("n");
  auto& doomed = n.AddComponent<UpdateOnly>("doomed");
  auto& a = n.AddComponent<Sleeper>("a");
  n.AddComponent<UpdateOnly>("u");
  auto& b = n.AddComponent<Sleeper>("b");
  auto& c = n.AddComponent<Sleeper>("c");
  Frames(1);  // each sleeper ran once and rests
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"doomed:Update", "u:Update"}));
  // A component before them goes: the lists close up and the resting marks move with them.
  scene().DestroyImmediate(&doomed);
  Frames(1);
  c.Wake();
  a.Wake();
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Update", "u:Update", "c:Update"}));
  // Woken by a component earlier in the same walk: it runs in this walk, in its place.
  a.wakes = &c;
  b.Wake();
  a.Wake();
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Update", "u:Update", "b:Update", "c:Update"}));
}

}  // namespace
