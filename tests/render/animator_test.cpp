// Animator state machines and single-clip players, advanced headless by Update.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/animation_player.h"
#include "platform/render/animator.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::AnimationClip;
using plat::AnimatorCondition;
using plat::AnimatorController;
using plat::AnimatorParameterType;
using plat::AnimatorTransition;
using plat::ConditionMode;

// Two keys move Model from 0 up to y1 over the length, so y at time t is y1 * t / length. The
// victory clip, with y1 = 4, is at 1 after 0.25 s.
std::shared_ptr<const AnimationClip> Clip(std::string name, bool loop, float y1, float length = 1.f) {
  auto c = std::make_shared<AnimationClip>(std::move(name), loop);
  c->Position("Model", {{0.f, {0.f, 0.f, 0.f}}, {length, {0.f, y1, 0.f}}});
  return c;
}

class AnimatorTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = &scene().CreateNode("Unit");
    // The name must match the path used in the clip tracks, or nothing would move.
    model_ = &scene().CreateNode("Model", root_);
  }
  // Idle (loops) -> Victory on "victory"; any state -> Die on bool "die"; Hit -> Idle at its end.
  plat::Animator& MakeAnimator(float fade = 0.f) {
    auto ctl = std::make_shared<AnimatorController>();
    // The state added first is the one the animator starts in, so Idle has to come before the
    // others.
    ctl->Parameter("victory", AnimatorParameterType::Trigger)
        .Parameter("die", AnimatorParameterType::Bool)
        .Parameter("damage", AnimatorParameterType::Trigger)
        .Parameter("speed", AnimatorParameterType::Float)
        .State("Idle", Clip("idle", true, 1.f))
        .State("Victory", Clip("victory", false, 4.f))
        .State("Hit", Clip("hit", false, -1.f, 0.5f))
        .State("Die", Clip("die", false, -2.f))
        .State("Run", Clip("run", true, 0.5f));
    ctl->Transition({"Idle", "Victory", {{ConditionMode::If, "victory"}}, false, 1.f, fade});
    // An empty source name means any state, Die itself included.
    ctl->Transition({"", "Die", {{ConditionMode::If, "die"}}});
    ctl->Transition({"", "Hit", {{ConditionMode::If, "damage"}}});
    // Has no condition and waits for normalised time 1, which is 0.5 s for the short hit clip.
    ctl->Transition({"Hit", "Idle", {}, true, 1.f});
    // This and the next transition use opposite tests at 0.5, so a given speed cannot satisfy both
    // and make the states flip back and forth.
    ctl->Transition({"Idle", "Run", {{ConditionMode::Greater, "speed", 0.5f}}});
    ctl->Transition({"Run", "Idle", {{ConditionMode::Less, "speed", 0.5f}}});
    auto& a = root_->AddComponent<plat::Animator>();
    a.controller = ctl;
    return a;
  }
  float ModelY() const { return model_->localPosition().y; }

  plat::Node* root_ = nullptr;
  plat::Node* model_ = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndSamplesItsClip) {
  plat::Animator& a = MakeAnimator();
  Frames(1);
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  // The frame already run is taken off, so the clip stands at 0.5 s in all.
  Run(0.5 - 1.0 / 60.0);
  EXPECT_NEAR(ModelY(), 0.5f, 0.02f);
  Run(0.75);  // the idle loops
  // 0.5 s + 0.75 s is 1.25 s, which wraps to 0.25 s of the one-second loop.
  EXPECT_NEAR(ModelY(), 0.25f, 0.02f);
}

TEST_F(AnimatorTest, TriggersFireOnceAndAreConsumed) {
  plat::Animator& a = MakeAnimator();
  Frames(1);
  a.SetTrigger("victory");
  Frames(1);
  EXPECT_TRUE(a.IsInState("Victory"));
  Run(2.0);
  EXPECT_NEAR(ModelY(), 4.f, 1e-4f);  // a clip that does not loop holds its end
  // Back in the source state of the victory transition: a trigger still set would fire it again.
  a.Play("Idle");
  Frames(2);
  EXPECT_TRUE(a.IsInState("Idle"));  // the trigger was used up
  a.SetTrigger("victory");
  // Reset before a frame runs, so the animator never acts on it.
  a.ResetTrigger("victory");
  Frames(2);
  EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
  struct Step {
    const char* param;
    float value;
    const char* expected;
  } steps[] = {
      {"speed", 1.f, "Run"}, {"speed", 0.7f, "Run"}, {"speed", 0.2f, "Idle"}, {"die", 1.f, "Die"}, {"die", 1.f, "Die"},  // not again and again
  };
  plat::Animator& a = MakeAnimator();
  Frames(1);
  for (const Step& s : steps) {
    if (std::string(s.param) == "die")
      a.SetBool(s.param, s.value != 0.f);
    else
      a.SetFloat(s.param, s.value);
    Frames(1);
    EXPECT_EQ(a.GetCurrentStateName(), s.expected) << s.param << "=" << s.value;
  }
  // Die lasts 1 s, so after this the normalised time is a little over 0.5. If the transition fired
  // every frame it would stay near 0.
  Run(0.5);
  EXPECT_LT(a.GetCurrentNormalizedTime(), 1.f);  // the any-state transition did not restart Die each frame
  EXPECT_GT(a.GetCurrentNormalizedTime(), 0.4f);
}

TEST_F(AnimatorTest, ExitTimeReturnsAfterTheClipEnds) {
  plat::Animator& a = MakeAnimator();
  Frames(1);
  a.SetTrigger("damage");
  Frames(1);
  EXPECT_TRUE(a.IsInState("Hit"));
  // 0.3 s is short of the clip's 0.5 s; the second run makes it 0.6 s and lets the exit happen.
  Run(0.3);
  EXPECT_TRUE(a.IsInState("Hit"));
  Run(0.3);
  EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimatorTest, CrossFadeBlendsFromWhereThePoseWas) {
  // Only the transition from Idle to Victory gets this fade time; the others keep their default.
  plat::Animator& a = MakeAnimator(0.5f);
  Frames(1);
  Run(0.5);
  const float from = ModelY();
  a.SetTrigger("victory");
  Frames(1);
  // During the fade the state being left is still the current one.
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_TRUE(a.IsInTransition());
  Run(0.25 - 1.0 / 60.0);
  // Half-way: between the captured pose and the victory clip at 0.25 s (y = 1).
  EXPECT_NEAR(ModelY(), (from + 1.f) * 0.5f, 0.1f);
  // About 0.55 s since the trigger, past the 0.5 s fade.
  Run(0.3);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_TRUE(a.IsInState("Victory"));
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeEvenWhenLooping) {
  auto clip = std::make_shared<AnimationClip>("attack", true);
  // The clip has events but no tracks, so its length is set by hand.
  clip->length = 1.f;
  std::vector<float> fired;
  // An event may carry its own callback as well as a name; onEvent below still receives it.
  clip->Event(0.f, "start").Event(0.5f, "shoot", [&] { fired.push_back(plat::Time::time()); });
  auto ctl = std::make_shared<AnimatorController>();
  ctl->State("Attack", clip);
  auto& a = root_->AddComponent<plat::Animator>();
  a.controller = ctl;
  std::vector<std::string> names;
  a.onEvent = [&](const plat::AnimationEvent& e) { names.push_back(e.name); };
  // Covers two full loops and a quarter: start at 0, 1 and 2 s, shoot at 0.5 and 1.5 s.
  Run(2.25);
  EXPECT_EQ(names, (std::vector<std::string>{"start", "shoot", "start", "shoot", "start"}));
  ASSERT_EQ(fired.size(), 2u);
  // The tolerance is two frames, as an event can only fire on a frame boundary.
  EXPECT_NEAR(fired[0], 0.5f, 1.0 / 30.0);
  EXPECT_NEAR(fired[1], 1.5f, 1.0 / 30.0);
}

TEST_F(AnimatorTest, SpeedDisabledAndUnscaledTime) {
  plat::Animator& a = MakeAnimator();
  Frames(1);
  a.Play("Victory");
  a.speed = 2.f;
  // At double speed 0.25 s plays 0.5 s of the clip, so y is 4 * 0.5 = 2.
  Run(0.25);
  EXPECT_NEAR(ModelY(), 2.f, 0.1f);
  a.SetEnabled(false);
  // A disabled animator neither advances nor resets the pose, so y stays at 2.
  Run(0.25);
  EXPECT_NEAR(ModelY(), 2.f, 0.1f);
  a.SetEnabled(true);  // re-enabling starts from the default state
  Frames(1);
  EXPECT_TRUE(a.IsInState("Idle"));
  a.speed = 1.f;
  a.updateMode = plat::Animator::UpdateMode::UnscaledTime;
  a.Play("Victory");
  engine().time().timeScale = 0.f;
  // Game time stands still, so reaching 2 again proves that unscaled time moved the clip.
  Run(0.5);
  EXPECT_NEAR(ModelY(), 2.f, 0.1f);
}

TEST_F(AnimatorTest, UnknownNamesAreIgnored) {
  plat::Animator& a = MakeAnimator();
  Frames(1);
  a.SetTrigger("nope");
  a.SetBool("nope", true);
  // An unknown state name keeps the current state instead of leaving the animator without one.
  a.Play("Nowhere");
  Frames(1);
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_FALSE(a.GetBool("nope"));
  EXPECT_FALSE(a.HasParameter("nope"));
}

TEST_F(AnimatorTest, ClipTracksCoverRotationScaleAndActive) {
  auto clip = std::make_shared<AnimationClip>("pulse");
  // An empty path addresses the player's own node, here the root, while Model names its child.
  // Scale and angles are interpolated; the active track switches at its keys.
  clip->Scale("Model", {{0.f, glm::vec3(1.f)}, {1.f, glm::vec3(3.f)}})
      .EulerAngles("", {{0.f, glm::vec3(0.f)}, {1.f, glm::vec3(0.f, 90.f, 0.f)}})
      .Active("Model", {{0.f, true}, {0.75f, false}});
  auto& player = root_->AddComponent<plat::AnimationPlayer>();
  player.AddClip(clip);
  Frames(1);  // plays automatically
  EXPECT_TRUE(player.IsPlaying("pulse"));
  // Half of the one-second clip: scale runs from 1 to 3 and gives 2, the angle from 0 to 90 gives
  // 45.
  Run(0.5 - 1.0 / 60.0);
  EXPECT_NEAR(model_->localScale().x, 2.f, 0.02f);
  EXPECT_NEAR(root_->localEulerAngles().y, 45.f, 1.f);
  EXPECT_TRUE(model_->activeSelf());
  // 0.8 s is past the key at 0.75 s. The player sits on the root, so hiding Model does not stop
  // it.
  Run(0.3);
  EXPECT_FALSE(model_->activeSelf());
  Run(0.5);
  EXPECT_FALSE(player.isPlaying());
  // Past its end the clip leaves the last key applied, even on the now inactive node.
  EXPECT_NEAR(model_->localScale().x, 3.f, 1e-4f);
}

TEST_F(AnimatorTest, AnimationPlayerPlaysNamedClipsAndStops) {
  auto& player = root_->AddComponent<plat::AnimationPlayer>();
  // Set before the first frame, which would otherwise start a clip by itself.
  player.playAutomatically = false;
  player.AddClip(Clip("up", false, 1.f));
  player.AddClip(Clip("spin", true, 2.f));
  Frames(1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.Play("missing"));
  ASSERT_TRUE(player.Play("spin"));
  // The looping clip is at 2.5 s, so half-way through its third pass, where y is 2 * 0.5 = 1.
  Run(2.5);
  EXPECT_TRUE(player.IsPlaying("spin"));
  EXPECT_NEAR(ModelY(), 1.f, 0.05f);
  // Stopping leaves the pose where it was rather than going back to the first key.
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  Run(0.2);
  EXPECT_NEAR(ModelY(), 1.f, 0.05f);
}

}  // namespace
