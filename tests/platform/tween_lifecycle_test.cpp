/*
 * Checks when tweens end, who may end them and what their handles do afterwards. Tweens are made
 * on nodes or on plain floats, frames are stepped, and the callbacks record completions in locals
 * captured by reference. A tween can finish by itself, be killed with or without completion, or go
 * with its node, and each way has its own rule for the final value and the completion callback.
 * Handles stay usable after the end but no longer reach a tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/tween_test_helpers.h"

namespace {

using plat::Ease;
using plat::Tween;
using plat::Tweens;
using tweentest::Linear01;
using tweentest::VecNear;

class TweenLifecycle : public testsupport::EngineTest {};

TEST_F(TweenLifecycle, CompletionRunsAfterTheFinalValueInCreationOrder) {
  plat::Node& node = scene().CreateNode("n");
  std::vector<std::string> calls;
  glm::vec3 seenAtCompletion{-1.f};
  Tween move = Tweens::Move(node, {0, 0, 5}, 1.f).OnComplete([&] {
    seenAtCompletion = node.position();
    calls.push_back("move");
  });
  Tweens::DelayedCall(1.f, [&] { calls.push_back("call"); });
  Tweens::FloatTo(0.f, 1.f, 0.5f, [](float) {}).OnComplete([&] { calls.push_back("short"); });
  // At 60 frames per second this stops one frame before the 1 s tweens end, with the 0.5 s one
  // long finished.
  Frames(59);
  EXPECT_EQ(calls, std::vector<std::string>{"short"});
  EXPECT_TRUE(move.IsActive());
  Frames(1);
  // The move and the call end in the same step, so their order here is the order in which they
  // were made; the short one came last but ended earlier.
  EXPECT_EQ(calls, (std::vector<std::string>{"short", "move", "call"}));
  EXPECT_TRUE(VecNear(seenAtCompletion, {0, 0, 5}, 0.f));
  EXPECT_FALSE(move.IsActive());
  Frames(10);
  EXPECT_EQ(calls.size(), 3u) << "completion runs once";
}

TEST_F(TweenLifecycle, CallbacksMayChainKillThemselvesAndKillOthers) {
  float first = 0.f, second = -1.f, victim = 0.f;
  bool victimCompleted = false;
  // Declared before the callbacks that capture them by reference, since the handles are assigned
  // only when the tweens are made.
  Tween self, victimTween;
  self = Linear01(first, 1.f).OnComplete([&] {
    self.Kill(true);        // already finished: no second completion, no crash
    victimTween.Kill();     // would complete later in this same step
    Linear01(second, 1.f);  // made during the step: first moves next frame
  });
  victimTween = Linear01(victim, 1.f).OnComplete([&] { victimCompleted = true; });
  Frames(60);
  EXPECT_EQ(first, 1.f);
  // Still the initial value: the tween made inside the step was not advanced by that same step,
  // and creation applies nothing.
  EXPECT_EQ(second, -1.f);
  EXPECT_FALSE(victimCompleted);
  EXPECT_NE(victim, 1.f) << "killed before it applied its final value";
  // The one left is the tween started by the completion; both the finished and the killed one are
  // gone.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Frames(1);
  EXPECT_NEAR(second, 1.f / 60.f, 1e-6f);
}

TEST_F(TweenLifecycle, KillWithAndWithoutComplete) {
  struct Case {
    bool complete;
    float expected;
    int completions;
  };
  for (const Case c : {Case{false, 0.25f, 0}, Case{true, 1.f, 1}}) {
    SCOPED_TRACE(c.complete ? "complete" : "plain");
    float value = 0.f;
    int completions = 0;
    Tween t = Linear01(value, 1.f).OnComplete([&] { ++completions; });
    // 15 of 60 frames bring the linear value to 0.25, which a plain kill leaves in place and a
    // completing kill replaces with 1.
    Frames(15);
    t.Kill(c.complete);
    EXPECT_NEAR(value, c.expected, 1e-5f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a dead handle does nothing
    Frames(30);
    EXPECT_NEAR(value, c.expected, 1e-5f);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenLifecycle, CompletingKillBeforeTheDelayEndsStillLandsOnTheEnd) {
  plat::Node& node = scene().CreateNode("n");
  node.SetPosition({1, 0, 0});
  // A relative end needs a start, which is normally read when the delay ends. The completing kill
  // comes earlier and still has to resolve it: 1 + 2 = 3.
  Tween t = Tweens::Move(node, {2, 0, 0}, 1.f).SetRelative().SetDelay(5.f);
  Frames(1);
  t.Kill(true);
  EXPECT_TRUE(VecNear(node.position(), {3, 0, 0}, 0.f));
}

TEST_F(TweenLifecycle, KillByNodeIdAndAll) {
  plat::Node& a = scene().CreateNode("a");
  plat::Node& b = scene().CreateNode("b");
  Tween onA1 = Tweens::Move(a, {1, 0, 0}, 1.f);
  // The last argument ties a value tween to a node, so killing by node finds it next to the move
  // and returns 2.
  Tween onA2 = Tweens::FloatTo(0.f, 1.f, 1.f, [](float) {}, &a);
  Tween onB = Tweens::Scale(b, 2.f, 1.f).SetId("pulse");
  Tween unbound = Tweens::DelayedCall(1.f, [] {}).SetId("pulse");
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_FALSE(onA1.IsActive());
  EXPECT_FALSE(onA2.IsActive());
  EXPECT_TRUE(onB.IsActive());
  EXPECT_EQ(Tweens::Kill(a), 0);
  EXPECT_EQ(Tweens::Kill("nothing"), 0);
  // An id is matched across node-bound and unbound tweens alike, and completing them puts the
  // scale on its end value.
  EXPECT_EQ(Tweens::Kill("pulse", true), 2);
  EXPECT_TRUE(VecNear(b.localScale(), glm::vec3(2.f), 0.f));
  EXPECT_FALSE(unbound.IsActive());

  // Tweens made by the completions of a KillAll survive it.
  int made = 0;
  Tweens::DelayedCall(1.f, [&] {
    Tweens::DelayedCall(1.f, [] {});
    ++made;
  });
  Tweens::DelayedCall(1.f, [] {});
  // The count covers the two calls that existed beforehand, not the one made by a completion
  // during the kill.
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenLifecycle, DestroyedNodeKillsItsTweensWithoutCompletion) {
  // Immediate destroy, deferred destroy, and a parent taking its child along.
  plat::Node& now = scene().CreateNode("now");
  plat::Node& later = scene().CreateNode("later");
  plat::Node& parent = scene().CreateNode("parent");
  plat::Node& child = scene().CreateNode("child", &parent);
  int completions = 0;
  int setterCallsAfterDeath = 0;
  bool ownerGone = false;
  auto done = [&] { ++completions; };
  Tween a = Tweens::Move(now, {5, 0, 0}, 1.f).OnComplete(done);
  Tween b = Tweens::Jump(later, {5, 0, 0}, 1.f, 2, 1.f).OnComplete(done);
  Tween c = Tweens::Rotate(child, {0, 90, 0}, 1.f).OnComplete(done);
  // Adds 0 while the node lives and 1 once ownerGone is set, so it counts just the calls that come
  // too late.
  Tween d = Tweens::FloatTo(0.f, 1.f, 1.f, [&](float) { setterCallsAfterDeath += ownerGone; }, &child).OnComplete(done);
  Tween e = Tweens::DelayedCall(later, 0.5f, done);
  Frames(10);
  // An immediate destroy must end the tween at once, before another frame runs, or the next step
  // would write to a freed node.
  scene().DestroyImmediate(&now);
  EXPECT_FALSE(a.IsActive());
  scene().Destroy(&later);  // freed at the end of this frame
  scene().DestroyImmediate(&parent);
  ownerGone = true;
  Frames(1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  for (const Tween& t : {a, b, c, d, e}) EXPECT_FALSE(t.IsActive());
  // Longer than every duration above, so a completion that had survived its node would show up by
  // now.
  Run(1.5);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(setterCallsAfterDeath, 0);
  a.Kill(true);  // completing a tween whose node is gone runs nothing
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifecycle, StaleHandleDoesNotReachTheTweenInItsSlot) {
  Tween old = Tweens::DelayedCall(1.f, [] {});
  old.Kill();
  Tween fresh = Tweens::DelayedCall(1.f, [] {});
  EXPECT_EQ(fresh.index1(), old.index1()) << "the slot is reused";
  // The slot index alone does not identify a tween: two handles with the same index still differ,
  // and that is how the old one is told from the new.
  EXPECT_NE(fresh, old);
  old.Kill();
  // Had these reached the new tween it would now be paused and waiting 10 s; chained calls on a
  // dead handle are ignored.
  old.SetDelay(10.f).Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  fresh.Pause();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(fresh.IsPlaying());
  Run(2.0);
  EXPECT_TRUE(fresh.IsActive()) << "paused tweens hold";
  fresh.Play();
  Run(1.0);
  EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenLifecycle, BadArgumentsMakeNoTweenOrArriveAtOnce) {
  // A missing setter or getter gives a null handle and takes no place among the active tweens.
  EXPECT_TRUE(Tweens::FloatTo(0.f, 1.f, 1.f, nullptr).IsNull());
  EXPECT_TRUE(Tweens::ColorTo(nullptr, [](glm::vec4) {}, glm::vec4(1.f), 1.f).IsNull());
  EXPECT_TRUE(Tweens::ColorTo([] { return glm::vec4(0.f); }, nullptr, glm::vec4(1.f), 1.f).IsNull());
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // Durations that cannot be waited out end on the first step, completion included.
  plat::Node& node = scene().CreateNode("n");
  struct Case {
    const char* name;
    float durationOrSpeed;
    bool speedBased;
  };
  const Case cases[] = {{"zero", 0.f, false},
                        {"negative", -1.f, false},
                        {"not a number", std::nanf(""), false},
                        {"zero speed", 0.f, true},
                        {"zero distance", 3.f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int completions = 0;
    node.SetPosition({0, 0, 0});
    // The case name picks the target, so renaming "zero distance" would silently turn that case
    // into an ordinary move.
    const glm::vec3 target = std::string(c.name) == "zero distance" ? glm::vec3(0.f) : glm::vec3(1, 2, 3);
    // The same number is read as seconds or as units per second, depending on the speed flag.
    Tweens::Move(node, target, c.durationOrSpeed).SetSpeedBased(c.speedBased).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(VecNear(node.position(), target, 0.f));
  }
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A plain test without the engine fixture: a null handle and the queries must cope with no engine,
// while creating a tween throws.
TEST(TweenWithoutEngine, HandlesAreInertAndCreationNeedsAnEngine) {
  Tween none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_FALSE(none.IsActive());
  none.Kill(true);
  none.SetEase(Ease::OutBack).OnComplete([] {});
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(Tweens::KillAll(), 0);
  EXPECT_THROW(Tweens::DelayedCall(1.f, [] {}), std::logic_error);
}

}  // namespace
