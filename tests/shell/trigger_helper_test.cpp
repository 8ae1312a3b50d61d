/*
 * Builds a small physics scene with a trigger gate, sends a tagged ball through it and returns how
 * often the gate's event fired. Both tests share that one helper and differ only in the tag.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "shell/trigger_helper.h"
#include "tests/support/engine_fixture.h"

namespace {

class TriggerRelay : public testsupport::EngineTest {
 protected:
  // A ball with `tag` rolls through a trigger box; returns how often the relay fired.
  int Through(const char* tag) {
    plat::Node& gate = scene().CreateNode("gate");
    gate.AddComponent<plat::BoxCollider>().isTrigger = true;
    auto& relay = gate.AddComponent<TriggerHelper>();
    relay.tagFilter = "Player";
    int fired = 0;
    relay.onTrigger.Subscribe(&fired, [&] { ++fired; });
    plat::Node& ball = scene().CreateNode("ball");
    ball.SetTag(tag);
    // At 5 units a second for 1.5 s the ball can cover 7.5 units, from x = -3 past x = 0.
    ball.SetPosition({-3.f, 0.f, 0.f});
    ball.AddComponent<plat::SphereCollider>();
    auto& body = ball.AddComponent<plat::RigidBody>();
    body.useGravity = false;
    body.SetVelocity({5.f, 0.f, 0.f});
    Run(1.5);
    // The handler writes to the local fired, so it must go before the method returns.
    relay.onTrigger.Clear();
    return fired;
  }
};

TEST_F(TriggerRelay, FiresOncePerEntryOfABodyWithTheFilterTag) { EXPECT_EQ(Through("Player"), 1); }

TEST_F(TriggerRelay, IgnoresEveryOtherTag) {
  EXPECT_EQ(Through("Enemy"), 0);
}

}  // namespace
