// A node keeps its world matrix, inverse, rotation and scale until it or an
// ancestor moves. These must equal, bit for bit, what a fresh walk up the
// parents computes from the local values, whatever changed in between.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

// The local matrix scales first, then turns, then moves. The recursion reaches the parentless node
// before it multiplies, so finger under hand under arm under root gives ((root * arm) * hand) *
// finger. Float products round differently when grouped another way, so this order matters to the
// exact comparisons below.
glm::mat4 FreshWorld(const plat::Node& n) {
  const glm::mat4 local = glm::translate(glm::mat4(1.f), n.localPosition()) * glm::toMat4(n.localRotation()) *
                          glm::scale(glm::mat4(1.f), n.localScale());
  return n.parent() ? FreshWorld(*n.parent()) * local : local;
}
// The parent's rotation stays on the left, since quaternion products depend on their order.
glm::quat FreshRotation(const plat::Node& n) { return n.parent() ? FreshRotation(*n.parent()) * n.localRotation() : n.localRotation(); }
// Scales multiply per component and ignore rotation: a root scale of (2, 0.5, 1.25) over children
// of scale one gives them that same scale, however they are turned.
glm::vec3 FreshScale(const plat::Node& n) { return n.parent() ? FreshScale(*n.parent()) * n.localScale() : n.localScale(); }

class TransformCache : public testsupport::EngineTest {
 protected:
  // Reading the placements here also fills the caches, which the next step must then invalidate.
  // EXPECT_EQ compares floats with no tolerance.
  void ExpectFresh(const std::vector<plat::Node*>& nodes) {
    for (const plat::Node* n : nodes) {
      SCOPED_TRACE(n->name());
      const glm::mat4 world = FreshWorld(*n);
      EXPECT_EQ(n->localToWorld(), world);
      // The whole world matrix is inverted at once; a product of the ancestors' inverses could
      // round differently.
      EXPECT_EQ(n->worldToLocal(), glm::inverse(world));
      EXPECT_EQ(n->position(), glm::vec3(world[3]));
      EXPECT_EQ(n->rotation(), FreshRotation(*n));
      EXPECT_EQ(n->lossyScale(), FreshScale(*n));
    }
  }
};

TEST_F(TransformCache, CachedPlacementsMatchAFreshWalkAfterEveryChange) {
  plat::Node& root = scene().CreateNode("root");
  plat::Node& arm = scene().CreateNode("arm", &root);
  plat::Node& hand = scene().CreateNode("hand", &arm);
  plat::Node& finger = scene().CreateNode("finger", &hand);
  plat::Node& other = scene().CreateNode("other");
  const std::vector<plat::Node*> all = {&root, &arm, &hand, &finger, &other};
  root.SetLocalPosition({1.f, 2.f, 3.f});
  arm.SetLocalEulerAngles({10.f, 35.f, -5.f});
  hand.SetLocalPosition({0.f, 0.f, 1.5f});
  finger.SetLocalPosition({0.25f, 0.f, 0.5f});
  other.SetLocalEulerAngles({0.f, -60.f, 0.f});

  // Each step is checked after every node's cache was filled by the check before.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"root moves", [&] { root.SetLocalPosition({-4.f, 0.5f, 7.f}); }},
      {"arm turns", [&] { arm.SetLocalRotation(glm::angleAxis(glm::radians(70.f), glm::normalize(glm::vec3(1, 1, 0)))); }},
      {"root scales unevenly", [&] { root.SetLocalScale({2.f, 0.5f, 1.25f}); }},
      {"hand placed in world space", [&] { hand.SetPosition({3.f, -1.f, 2.f}); }},
      {"hand turned in world space", [&] { hand.SetRotation(glm::angleAxis(glm::radians(-25.f), glm::vec3(0, 0, 1))); }},
      {"finger looks at a point", [&] { finger.LookAt({10.f, 4.f, -3.f}); }},
      {"hand moves to another parent, placement kept", [&] { hand.SetParent(&other, true); }},
      {"the new parent moves", [&] { other.SetLocalPosition({0.f, 5.f, 0.f}); }},
      {"the old parent moves (no longer an ancestor)", [&] { arm.SetLocalPosition({9.f, 9.f, 9.f}); }},
      {"finger to the root, local values kept", [&] { finger.SetParent(nullptr, false); }},
      {"finger back under the arm", [&] { finger.SetParent(&arm, true); }},
      {"finger placed and moved by Translate", [&] { finger.Translate({0.5f, 0.f, -0.5f}); }},
      {"root scale back to one", [&] { root.SetLocalScale(glm::vec3(1.f)); }},
  };
  // Without this first check, the first step would run on caches that nothing had read yet.
  ExpectFresh(all);
  // The steps build on each other, so their order matters: finger follows hand to other, leaves
  // for the root, then goes under arm, which is why the last root scale reaches it.
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step();
    ExpectFresh(all);
  }
}

}  // namespace
