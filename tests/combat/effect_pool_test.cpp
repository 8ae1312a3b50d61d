// The level's effect pool: copies made ahead wait asleep, come out as new
// instances would, leave play where a destroyed one would (at the end of the
// frame, after their delay) and are re-armed when they come out again; a
// holder of an old lease cannot send back a copy that has moved on.
#include <gtest/gtest.h>

#include "gameplay/combat/damage_popup.h"
#include "gameplay/combat/effect_pool.h"
#include "gameplay/combat/enemy_ball.h"
#include "platform/physics/physics_world.h"
#include "tests/combat/combat_test.h"

namespace {

using combattest::CombatTest;

class EffectPoolTest : public CombatTest {
 protected:
  // The pool must be reachable through Instance as soon as it is added, because the tests call
  // Take, LeaseOf and Release without naming a pool. It hangs on the level, so it goes when the
  // level does.
  EffectPool& MakePool() {
    EffectPool& pool = level().AddComponent<EffectPool>();
    EXPECT_EQ(EffectPool::Instance, &pool);
    return pool;
  }
  static plat::TemplateRef Ref(const char* name) { return plat::TemplateRef{name}; }
};

TEST_F(EffectPoolTest, AWarmedCopySleepsUntilTakenAndGoesBackAfterItsLifetime) {
  EffectPool& pool = MakePool();
  // The count is a target and not an addition: asking for 2 twice leaves 2 ready, not 4.
  pool.Warm(Ref(CombatTemplates::kEnemyDeathFx), 2);
  pool.Warm(Ref(CombatTemplates::kEnemyDeathFx), 2);  // already there: nothing more
  EXPECT_EQ(pool.readyCount(CombatTemplates::kEnemyDeathFx), 2);
  Frames(1);

  plat::Node* fx = EffectPool::Take(Ref(CombatTemplates::kEnemyDeathFx), nullptr);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->parent(), nullptr) << "placed where Instantiate puts it";
  EXPECT_TRUE(fx->activeInHierarchy());
  EXPECT_EQ(pool.outCount(), 1);
  EXPECT_EQ(pool.madeOnDemand(), 0);
  const std::uint32_t firstLease = EffectPool::LeaseOf(fx);
  const std::weak_ptr<void> life = fx->LifeToken();

  // Stops 0.1 s short of the lifetime; the next run of 0.2 s ends 0.1 s past it, so the return is
  // caught between the two.
  Run(CombatTemplates::kEffectSeconds - 0.1);
  EXPECT_TRUE(fx->activeInHierarchy()) << "plays for its lifetime";
  Run(0.2);
  ASSERT_TRUE(Alive(fx, life)) << "kept, not destroyed";
  EXPECT_FALSE(fx->activeInHierarchy());
  EXPECT_EQ(pool.outCount(), 0);
  // One copy that was never taken plus the one just given back.
  EXPECT_EQ(pool.readyCount(CombatTemplates::kEnemyDeathFx), 2);

  // Fresh copies first, then the ones given back; a template it was never warmed for is instantiated.
  plat::Node* second = EffectPool::Take(Ref(CombatTemplates::kEnemyDeathFx), nullptr);
  EXPECT_NE(second, fx);
  plat::Node* again = EffectPool::Take(Ref(CombatTemplates::kEnemyDeathFx), nullptr);
  EXPECT_EQ(again, fx);
  // A copy gets a higher lease number each time it goes out, so a number remembered from an
  // earlier outing no longer matches.
  EXPECT_GT(EffectPool::LeaseOf(fx), firstLease);
  // Taking the second copy does not count, as it had never been out; only fx has come round again.
  EXPECT_EQ(pool.reused(), 1);
  // Lease 0 marks a node that does not belong to the pool, and making it leaves madeOnDemand
  // alone.
  plat::Node* other = EffectPool::Take(Ref(CombatTemplates::kBallExplosion[2]), nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(EffectPool::LeaseOf(other), 0u);
  EXPECT_EQ(pool.madeOnDemand(), 0);
  // Both warmed copies are out at this point, so this third one has to be made.
  EffectPool::Take(Ref(CombatTemplates::kEnemyDeathFx), nullptr);
  EXPECT_EQ(pool.madeOnDemand(), 1) << "past the warm-up a copy is made on the spot";
}

TEST_F(EffectPoolTest, APopupOutAgainPopsInRisesAndFadesAsANewOne) {
  EffectPool& pool = MakePool();
  pool.Warm(Ref(CombatTemplates::kDamagePopup), 1);
  Frames(1);
  plat::Node* popup = EffectPool::Take(Ref(CombatTemplates::kDamagePopup), nullptr);
  DamagePopup& p = *popup->GetComponent<DamagePopup>();
  // Read before any frame runs, so it is the untouched colour that the second outing must show
  // again.
  const glm::vec4 startColor = p.text->color;
  Run(1.0);  // faded and gone
  ASSERT_FALSE(popup->activeInHierarchy());

  // With one copy warmed and back asleep, Take has to hand out the same node, which also keeps the
  // reference p usable.
  ASSERT_EQ(EffectPool::Take(Ref(CombatTemplates::kDamagePopup), nullptr), popup);
  // The copy rose during its first outing; starting from zero lets the height check below measure
  // this rise alone.
  popup->SetPosition(glm::vec3(0.f));
  // No frame has run since Take, so the popup must already be re-armed when it is handed out, not
  // at its first update.
  EXPECT_FALSE(p.fadingInitiated);
  EXPECT_EQ(p.text->color, startColor);
  EXPECT_EQ(p.text->outlineColor.a, 1.f) << "its outline back too";
  Frames(1);
  EXPECT_GT(popup->localScale().x, 1.5f) << "pops in large again";
  Run(0.2);
  EXPECT_FALSE(p.fadingInitiated);
  EXPECT_NEAR(popup->position().y, 0.6f * (0.2f + 1.f / 60.f), 0.02f) << "rises at 0.6 a second";
  Run(0.25);
  EXPECT_TRUE(p.fadingInitiated);
  EXPECT_LT(p.text->color.w, startColor.w);
  Run(0.3);
  EXPECT_FALSE(popup->activeInHierarchy()) << "back once faded";
  EXPECT_EQ(pool.madeOnDemand(), 0);
}

TEST_F(EffectPoolTest, AnEnemyNeverSendsBackAPopupThatMovedOnToAnother) {
  EffectPool& pool = MakePool();
  // Six copies make two full rings of three, one for each enemy.
  pool.Warm(Ref(CombatTemplates::kDamagePopup), 6);
  Enemy& a = AddEnemy(100, {-2.f, 0.f, 10.f});
  Enemy& b = AddEnemy(100, {2.f, 0.f, 10.f});
  Frames(1);
  a.TakeDamage(1);
  plat::Node* first = a.popups[0];
  Run(1.0);  // gone back by itself
  ASSERT_FALSE(first->activeInHierarchy());
  // Copies never used go out first, so the five left serve the first five hits and the sixth
  // brings out the one given back. No frame runs in between, so none of these popups can fade
  // meanwhile.
  for (int i = 0; i < 6 && b.popups[static_cast<std::size_t>(i % 3)] != first; ++i) b.TakeDamage(1);
  ASSERT_TRUE(first->activeInHierarchy()) << "the copy now shows over the other enemy";
  // These hits fill slots 1, 2 and then 0, which still names the copy now over b. Were its old
  // lease honoured, that copy would go back and the count below would be 5 instead of 6.
  for (int i = 0; i < 3; ++i) a.TakeDamage(1);  // the ring comes round to the old slot
  Frames(1);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(pool.outCount(), 6);
}

TEST_F(EffectPoolTest, AReleasedShotLeavesAtTheEndOfTheFrameAndCopiesOutWhenThePoolGoesLiveOn) {
  EffectPool& pool = MakePool();
  pool.Warm(Ref(CombatTemplates::kEnemyBall), 1);
  pool.Warm(Ref(CombatTemplates::kBallExplosion[0]), 1);
  Frames(1);
  plat::Node* shot = EffectPool::Take(Ref(CombatTemplates::kEnemyBall), &level());
  ASSERT_EQ(shot->parent(), &level());
  shot->SetPosition({0.f, 0.5f, 0.f});
  shot->GetComponent<EnemyBall>()->Fire({0.f, 0.f, 1.f});
  auto& world = scene().System<plat::PhysicsWorld>();
  Frames(3);
  // Counted while the shot still flies, so its own body is included; asleep, it must drop out of
  // the physics world.
  const int bodies = world.stats().bodies;
  EXPECT_GT(shot->position().z, 0.1f) << "it flies";
  EffectPool::Release(*shot);
  EffectPool::Release(*shot);  // twice is once
  EXPECT_TRUE(shot->activeInHierarchy()) << "still in play for the rest of the frame";
  Frames(1);
  EXPECT_FALSE(shot->activeInHierarchy());
  EXPECT_EQ(world.stats().bodies, bodies - 1);

  plat::Node* fx = EffectPool::Take(Ref(CombatTemplates::kBallExplosion[0]), nullptr);
  const std::weak_ptr<void> life = fx->LifeToken();
  Run(0.5);
  // Only the pool goes here, halfway through the effect. The copy must outlive it and still end by
  // itself, 1.1 s after being taken at the latest.
  scene().DestroyImmediate(&pool);
  EXPECT_EQ(EffectPool::Instance, nullptr);
  ASSERT_TRUE(Alive(fx, life));
  Run(0.6);
  EXPECT_FALSE(Alive(fx, life)) << "destroyed when its lifetime ran out, as an instance made on the spot";
}

}  // namespace
