#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

std::vector<std::string> g_log;

struct Probe : plat::Component {
  std::string id;
  int order = 0;
  explicit Probe(std::string i, int o = 0) : id(std::move(i)), order(o) {}
  int StartOrder() const override { return order; }
  void Awake() override { g_log.push_back(id + ":Awake"); }
  void OnEnable() override { g_log.push_back(id + ":OnEnable"); }
  void Start() override { g_log.push_back(id + ":Start"); }
  void Update() override { g_log.push_back(id + ":Update"); }
  void FixedUpdate() override { g_log.push_back(id + ":Fixed"); }
  void LateUpdate() override { g_log.push_back(id + ":Late"); }
  void OnDisable() override { g_log.push_back(id + ":OnDisable"); }
  void OnDestroy() override { g_log.push_back(id + ":OnDestroy"); }
};

class CoreLifecycle : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
};

TEST_F(CoreLifecycle, AwakeEnableAtCreationStartBeforeFirstUpdate) {
  auto& n = scene().CreateNode("a");
  n.AddComponent<Probe>("a");
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  g_log.clear();
  Frames(1);  // 1/60 s: no fixed step yet
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:Start", "a:Update", "a:Late"}));
  g_log.clear();
  Frames(1);  // 2/60 > 0.02: one fixed step before Update
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:Fixed", "a:Update", "a:Late"}));
}

TEST_F(CoreLifecycle, StartOrderBeatsCreationOrder) {
  scene().CreateNode("late").AddComponent<Probe>("late", 0);
  scene().CreateNode("early").AddComponent<Probe>("early", -10);
  g_log.clear();
  Frames(1);
  ASSERT_GE(g_log.size(), 2u);
  EXPECT_EQ(g_log[0], "early:Start");
  EXPECT_EQ(g_log[1], "late:Start");
}

TEST_F(CoreLifecycle, InactiveNodeDefersAwakeUntilActivated) {
  auto& parent = scene().CreateNode("p");
  parent.SetActive(false);
  auto& child = scene().CreateNode("c", &parent);
  child.AddComponent<Probe>("c");
  EXPECT_TRUE(g_log.empty());
  Frames(1);
  EXPECT_TRUE(g_log.empty());
  parent.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(g_log.back(), "c:OnDisable");
}

// A pooled clone is put away before its first frame (its node switched off,
// or the component itself) and waits many frames: it starts once, on the
// frame it is back, before its first Update.
TEST_F(CoreLifecycle, AComponentPutAwayBeforeItsFirstFrameStartsWhenItIsBack) {
  const std::vector<std::pair<std::string, std::function<void(plat::Node&, Probe&, bool)>>> ways = {
      {"node", [](plat::Node& n, Probe&, bool on) { n.SetActive(on); }},
      {"component", [](plat::Node&, Probe& p, bool on) { p.SetEnabled(on); }},
  };
  for (const auto& [way, setOn] : ways) {
    SCOPED_TRACE(way);
    auto& n = scene().CreateNode("pooled");
    Probe& p = n.AddComponent<Probe>("p");
    setOn(n, p, false);
    g_log.clear();
    Frames(5);
    EXPECT_TRUE(g_log.empty());
    setOn(n, p, true);
    Frames(2);
    EXPECT_EQ(g_log.front(), "p:OnEnable");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p:Start"), 1);
    EXPECT_EQ(g_log[1], "p:Start");
    scene().DestroyImmediate(&n);
  }
}

TEST_F(CoreLifecycle, DestroyIsDeferredToEndOfFrameChildrenFirst) {
  auto& parent = scene().CreateNode("p");
  parent.AddComponent<Probe>("p");
  auto& child = scene().CreateNode("c", &parent);
  child.AddComponent<Probe>("c");
  Frames(1);
  g_log.clear();
  scene().Destroy(&parent);
  EXPECT_FALSE(parent.IsDestroyed());
  Frames(1);
  // Update and LateUpdate still ran this frame; then disable (leaves first) and destroy.
  std::vector<std::string> tail(g_log.end() - 4, g_log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"c:OnDisable", "p:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
  EXPECT_EQ(scene().FindNode("p"), nullptr);
}

// A node on the destroy queue or the timed list may go with its parent first;
// the lists must drop it then (under the sanitizer a stale entry is a read of
// freed memory), and the others still go when due.
TEST_F(CoreLifecycle, QueuedAndTimedDestroysOfNodesThatWentWithTheirParent) {
  struct Case {
    const char* name;
    bool childQueuedFirst;
  };
  for (const Case& k : {Case{"child queued first", true}, Case{"parent queued first", false}}) {
    SCOPED_TRACE(k.name);
    auto& parent = scene().CreateNode("p");
    auto& child = scene().CreateNode("c", &parent);
    child.AddComponent<Probe>("c");
    auto& timed = scene().CreateNode("t", &parent);
    auto& other = scene().CreateNode("o");
    scene().Destroy(&timed, 0.5f);
    scene().Destroy(&other, 0.5f);
    Frames(1);
    if (k.childQueuedFirst) scene().Destroy(&child);
    scene().Destroy(&parent);
    if (!k.childQueuedFirst) scene().Destroy(&child);
    Frames(1);
    EXPECT_EQ(scene().FindNode("p"), nullptr);
    EXPECT_EQ(scene().FindNode("c"), nullptr);
    ASSERT_NE(scene().FindNode("o"), nullptr);
    Run(0.6);
    EXPECT_EQ(scene().FindNode("o"), nullptr) << "the timed destroy of a survivor still runs";
  }
  // One still waiting for its Start, destroyed with its node before its first frame.
  auto& fresh = scene().CreateNode("f");
  fresh.AddComponent<Probe>("f");
  scene().DestroyImmediate(&fresh);
  g_log.clear();
  Frames(1);
  EXPECT_TRUE(std::none_of(g_log.begin(), g_log.end(), [](const std::string& s) { return s == "f:Start"; }));
}

TEST_F(CoreLifecycle, KeptNodesSurviveSceneLoad) {
  auto& kept = scene().CreateNode("kept");
  scene().DontDestroyOnLoad(&kept);
  scene().CreateNode("dropped");
  bool built = false;
  scene().Load([&](plat::Scene& s) {
    built = true;
    s.CreateNode("fresh");
  });
  EXPECT_TRUE(built);
  EXPECT_NE(scene().FindNode("kept"), nullptr);
  EXPECT_EQ(scene().FindNode("dropped"), nullptr);
  EXPECT_NE(scene().FindNode("fresh"), nullptr);
  EXPECT_FLOAT_EQ(engine().time().timeSinceLevelLoad, 0.f);
}

TEST_F(CoreLifecycle, WorldTransformsComposeAndReparentKeepsPlacement) {
  auto& a = scene().CreateNode("a");
  a.SetLocalPosition({1, 2, 3});
  a.SetLocalEulerAngles({0, 90, 0});
  auto& b = scene().CreateNode("b", &a);
  b.SetLocalPosition({0, 0, 1});  // a's forward is world +X after the turn
  EXPECT_NEAR(b.position().x, 2.f, 1e-5f);
  EXPECT_NEAR(b.position().z, 3.f, 1e-5f);
  b.SetParent(nullptr, true);
  EXPECT_NEAR(b.position().x, 2.f, 1e-5f);
  EXPECT_NEAR(b.localPosition().x, 2.f, 1e-5f);
}

}  // namespace

namespace {
// A Start that tears down part of the scene while other components still wait for their Start.
struct Wrecker : plat::Component {
  std::function<void(plat::Scene&)> act;
  explicit Wrecker(std::function<void(plat::Scene&)> a) : act(std::move(a)) {}
  void Start() override {
    g_log.push_back("wrecker:Start");
    act(scene());
  }
};
}  // namespace

TEST_F(CoreLifecycle, StartMayDestroyComponentsStillWaitingForTheirStart) {
  // Run under the sanitizers: a component freed during the batch of Starts must not be visited again.
  const std::vector<std::pair<const char*, std::function<void(plat::Scene&)>>> cases = {
      {"destroy immediate", [](plat::Scene& s) { s.DestroyImmediate(s.FindNode("victim")); }},
      {"destroy component", [](plat::Scene& s) { s.DestroyImmediate(s.FindNode("victim")->components()[0].get()); }},
      {"scene load", [](plat::Scene& s) { s.Load(nullptr); }},
  };
  for (const auto& [name, act] : cases) {
    SCOPED_TRACE(name);
    scene().Load(nullptr);
    scene().CreateNode("wrecker").AddComponent<Wrecker>(act);
    scene().CreateNode("victim").AddComponent<Probe>("victim");
    g_log.clear();
    Frames(2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "victim:Start"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "victim:OnDestroy"), 1);
  }
}

namespace {

struct Counter : plat::Component {
  int updates = 0;
  void Update() override { ++updates; }
};

// Destroying in any order, at once or at the frame's end, leaves the others'
// bookkeeping intact: every survivor still updates, every dead one is gone.
TEST_F(CoreLifecycle, InterleavedDestroysKeepEverySurvivorRunning) {
  std::vector<plat::Node*> nodes;
  std::vector<Counter*> counters;
  for (int i = 0; i < 40; ++i) {
    nodes.push_back(&scene().CreateNode("n" + std::to_string(i)));
    counters.push_back(&nodes.back()->AddComponent<Counter>());
  }
  Frames(1);
  for (int i = 0; i < 40; i += 4) scene().DestroyImmediate(nodes[static_cast<std::size_t>(i)]);
  for (int i = 1; i < 40; i += 4) scene().Destroy(nodes[static_cast<std::size_t>(i)]);
  for (int i = 2; i < 40; i += 4) scene().DestroyImmediate(counters[static_cast<std::size_t>(i)]);
  Frames(2);
  EXPECT_EQ(scene().componentCount(), 10u);
  for (int i = 3; i < 40; i += 4) {
    EXPECT_EQ(counters[static_cast<std::size_t>(i)]->updates, 3) << i;
    EXPECT_EQ(scene().FindNode("n" + std::to_string(i)), nodes[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(scene().FindNode("n0"), nullptr);
  EXPECT_EQ(scene().FindNode("n1"), nullptr);
  EXPECT_NE(scene().FindNode("n2"), nullptr);  // only its component went
}

}  // namespace

namespace {
// --- Templates: Awake sees the subtree the template built ------------------------

struct Marker : plat::Component {};

struct ChildFinder : plat::Component {
  Marker* activeFound = nullptr;
  Marker* anyFound = nullptr;
  bool childActiveAtAwake = false;
  void Awake() override {
    activeFound = node().GetComponentInChildren<Marker>();
    anyFound = node().GetComponentInChildren<Marker>(true);
    childActiveAtAwake = node().GetChild(0) && node().GetChild(0)->activeInHierarchy();
  }
};

TEST_F(CoreLifecycle, AwakeOfAnInstantiatedTemplateSeesItsActiveChildrenOnly) {
  // Built the way game templates are: wired while inactive, switched on last.
  engine().templates().Register("Carrier", [](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
    plat::Node& root = scene.CreateNode("Carrier", parent);
    root.SetActive(false);
    root.AddComponent<ChildFinder>();
    plat::Node& shown = scene.CreateNode("Shown", &root);
    plat::Node& deep = scene.CreateNode("Deep", &shown);
    deep.AddComponent<Marker>();
    plat::Node& hidden = scene.CreateNode("Hidden", &root);
    hidden.SetActive(false);
    hidden.AddComponent<Marker>();
    root.SetActive(true);
    return root;
  });
  plat::Node& holder = scene().CreateNode("holder");
  plat::Node* made = plat::Instantiate(plat::TemplateRef{"Carrier"}, &holder);
  ASSERT_NE(made, nullptr);
  auto* finder = made->GetComponent<ChildFinder>();
  ASSERT_NE(finder, nullptr);
  plat::Node* deep = made->Find("Shown/Deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_TRUE(finder->childActiveAtAwake);
  EXPECT_EQ(finder->activeFound, deep->GetComponent<Marker>());
  EXPECT_NE(finder->anyFound, nullptr);
}

struct ChildSwitcher : plat::Component {
  void Awake() override {
    // A parent that hides one child and destroys another while waking up.
    node().GetChild(0)->SetActive(false);
    scene().DestroyImmediate(node().GetChild(1));
  }
};

TEST_F(CoreLifecycle, ChildrenAParentsAwakeSwitchesOffOrDestroysAreNotWoken) {
  plat::Node& root = scene().CreateNode("root");
  root.SetActive(false);
  root.AddComponent<ChildSwitcher>();
  scene().CreateNode("off", &root).AddComponent<Probe>("off");
  scene().CreateNode("gone", &root).AddComponent<Probe>("gone");
  scene().CreateNode("kept", &root).AddComponent<Probe>("kept");
  g_log.clear();
  root.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"kept:Awake", "kept:OnEnable"}));
  g_log.clear();
  root.SetActive(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"kept:OnDisable"}));
}
}  // namespace
