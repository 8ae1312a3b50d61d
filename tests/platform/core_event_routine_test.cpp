/*
 * Checks that an event copes with handlers that change its subscriptions during a raise, and that
 * component routines wait, nest and stop as asked. The routine tests share a component whose
 * coroutines append a stamp at each point they reach, so the list's length tells how far a routine
 * has got. Each test starts a routine, then advances the engine or stops the routine and reads the
 * list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

plat::Event<int> g_testEvent{"test.event"};

TEST(Event, HandlersRunInOrderAndMayUnsubscribeDuringRaise) {
  std::vector<int> calls;
  int a = 0, b = 0, c = 0;
  g_testEvent.Subscribe(&a, [&](int v) {
    // Each handler has its own factor, so the recorded numbers show which ones ran and in what
    // order.
    calls.push_back(1 * v);
    g_testEvent.Unsubscribe(&b);  // removes a later handler mid-raise
  });
  g_testEvent.Subscribe(&b, [&](int v) { calls.push_back(2 * v); });
  g_testEvent.Subscribe(&c, [&](int v) {
    calls.push_back(3 * v);
    g_testEvent.Unsubscribe(&c);  // removes itself
    g_testEvent.Subscribe(&c, [&](int w) { calls.push_back(4 * w); });  // waits for the next raise
  });
  g_testEvent.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  calls.clear();
  g_testEvent.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
  // The event is global but its handlers capture this test's locals by reference, so none may
  // outlive the test.
  g_testEvent.Clear();
  EXPECT_EQ(g_testEvent.SubscriberCount(), 0u);
}

struct Host : plat::Component {
  std::vector<float> stamps;
  bool flag = false;
  plat::Routine Timed() {
    stamps.push_back(plat::Time::time());
    co_await plat::WaitForSeconds(0.5f);
    stamps.push_back(plat::Time::time());
    co_await plat::WaitForSecondsRealtime(0.5f);
    stamps.push_back(plat::Time::realtimeSinceStartup());
    co_await plat::WaitUntil([this] { return flag; });
    stamps.push_back(-1.f);
  }
  plat::Routine Child() {
    co_await plat::NextFrame();
    stamps.push_back(100.f);
  }
  plat::Routine Parent() {
    co_await Child();
    stamps.push_back(200.f);
  }
};

class Routines : public testsupport::EngineTest {};

TEST_F(Routines, WaitsFollowTheirClocks) {
  auto& h = scene().CreateNode("h").AddComponent<Host>();
  plat::Time::setTimeScale(0.5f);  // game time runs at half speed, real time does not
  h.StartRoutine(h.Timed());
  ASSERT_EQ(h.stamps.size(), 1u);  // runs synchronously to its first wait
  Run(0.9);
  EXPECT_EQ(h.stamps.size(), 1u);  // only 0.45 s of game time
  // Now 1.1 s real, 0.55 s game: the first wait ended near 1.0 s real, so the real-time one ends
  // near 1.5 s, inside the next run.
  Run(0.2);
  ASSERT_EQ(h.stamps.size(), 2u);
  EXPECT_GE(h.stamps[1], 0.5f);
  Run(0.55);
  ASSERT_EQ(h.stamps.size(), 3u);
  // No amount of time ends the last wait while the flag is false.
  Run(1.0);
  EXPECT_EQ(h.stamps.size(), 3u);
  h.flag = true;
  Frames(1);
  EXPECT_EQ(h.stamps.size(), 4u);
}

TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
  auto& h = scene().CreateNode("h").AddComponent<Host>();
  h.StartRoutine(h.Parent());
  EXPECT_TRUE(h.stamps.empty());
  Frames(2);
  EXPECT_EQ(h.stamps, (std::vector<float>{100.f, 200.f}));
}

TEST_F(Routines, StopWhenNodeDeactivatedOrByHandle) {
  auto& n = scene().CreateNode("h");
  auto& h = n.AddComponent<Host>();
  h.StartRoutine(h.Timed());
  n.SetActive(false);
  EXPECT_EQ(engine().routines().count(), 0u);
  n.SetActive(true);
  auto handle = h.StartRoutine(h.Timed());
  EXPECT_TRUE(engine().routines().IsRunning(handle));
  h.StopRoutine(handle);
  EXPECT_FALSE(engine().routines().IsRunning(handle));
  // Outlasts the 0.5 s wait, so a routine revived by reactivating the node would add a third
  // stamp.
  Run(2.0);
  EXPECT_EQ(h.stamps.size(), 2u);  // one from each start, nothing after
}

}  // namespace
