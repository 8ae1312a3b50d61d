/*
 * Checks the life of pooled instances: created from a template, lent out, returned by hand or by
 * lifetime, and lent again. The template is registered with the engine in SetUp, and the spawner
 * belongs to the scene, so its counts start afresh with each fixture.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/publisher/pooled_spawner.h"
#include "tests/support/engine_fixture.h"

namespace {

// Counts the pool's callbacks on the instance itself, so the totals carry over when it is reused.
struct Resettable : plat::Component, plat::PoolListener {
  int spawned = 0, returned = 0;
  void OnSpawnedFromPool() override { ++spawned; }
  void OnReturnedToPool() override { ++returned; }
};

class PooledSpawner : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().templates().Register("spark", [](plat::Scene& s, plat::Node* parent) -> plat::Node& {
      plat::Node& n = s.CreateNode("spark", parent);
      // A scale other than 1 shows that reuse restores the template's value, not a plain default.
      n.SetLocalScale(glm::vec3(2.f));
      n.AddComponent<plat::Poolable>().lifetime = 0.5f;
      n.AddComponent<Resettable>();
      return n;
    });
    parent = &scene().CreateNode("spawner");
  }
  plat::Node* Spawn(glm::vec3 at) {
    // glm takes w first, so this quaternion is no rotation.
    return spawner().Spawn({plat::TemplateRef{"spark"}}, at, glm::quat(1, 0, 0, 0), parent);
  }
  plat::PooledSpawner& spawner() { return plat::PooledSpawner::Of(scene()); }
  plat::Node* parent = nullptr;
};

TEST_F(PooledSpawner, ReusesADespawnedInstanceFullyReset) {
  plat::Node* a = Spawn({1, 2, 3});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->position(), glm::vec3(1, 2, 3));
  a->SetLocalScale(glm::vec3(9.f));  // used and changed while out
  spawner().Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(spawner().FreeCount("spark"), 1u);
  plat::Node* b = Spawn({4, 5, 6});
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->position(), glm::vec3(4, 5, 6));
  EXPECT_EQ(b->localScale(), glm::vec3(2.f));
  auto* r = b->GetComponent<Resettable>();
  // Creation counts as a spawn too: two spawns, one return between them.
  EXPECT_EQ(r->spawned, 2);
  EXPECT_EQ(r->returned, 1);
  EXPECT_EQ(spawner().CreatedCount("spark"), 1u);
}

TEST_F(PooledSpawner, InstancesInUseAreNotLentTwiceAndReturnAfterTheirLifetime) {
  plat::Node* a = Spawn({});
  plat::Node* b = Spawn({});
  EXPECT_NE(a, b);
  // Past the 0.5 s lifetime, both instances go back without a Despawn call.
  Run(0.6);
  EXPECT_EQ(spawner().FreeCount("spark"), 2u);
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(PooledSpawner, UnknownTemplateSpawnsNothingAndDeadInstancesAreDropped) {
  EXPECT_EQ(spawner().Spawn({plat::TemplateRef{"nothing"}}, {}, glm::quat(1, 0, 0, 0), nullptr), nullptr);
  plat::Node* a = Spawn({});
  spawner().Despawn(a);
  scene().DestroyImmediate(parent);  // takes its pooled children with it
  // Spawn passes this pointer on, so it must not keep the destroyed node.
  parent = nullptr;
  EXPECT_EQ(spawner().FreeCount("spark"), 0u);
  plat::Node* fresh = Spawn({});
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
}

}  // namespace
