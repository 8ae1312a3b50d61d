// Enemies: the look chosen by maximum health, what a hit shows, the ring of
// three popups, death at the next frame, and what plain and area balls do.
#include <algorithm>
#include <string>

#include "gameplay/combat/damage_popup.h"
#include "gameplay/combat/health_bar.h"
#include "platform/core/camera.h"
#include "platform/gui/label.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "tests/combat/combat_test.h"

namespace {

using combattest::CombatTest;

class EnemyTest : public CombatTest {
 protected:
  static int Shown(const Enemy& e) {
    int shown = 0;
    for (Enemy::LookField f : Enemy::Looks()) shown += (e.*f)->activeSelf() ? 1 : 0;
    return shown;
  }
  int PopupsInScene() {
    int n = 0;
    for (plat::Node* root : scene().roots())
      if (root->GetComponent<DamagePopup>() && !root->IsDestroyed()) ++n;
    return n;
  }
};

struct LookCase {
  int maxHealth;
  Enemy::LookField look;
  const char* name;
};

TEST_F(EnemyTest, MaximumHealthPicksTheLook) {
  const LookCase cases[] = {
      {600, &Enemy::modelSpiderKing, "SpiderKing"}, {5000, &Enemy::modelSpiderKing, "SpiderKing"},
      {599, &Enemy::modelSting, "Sting"},           {400, &Enemy::modelSting, "Sting"},
      {399, &Enemy::modelToadstool, "Toadstool"},   {250, &Enemy::modelBatLord, "BatLord"},
      {200, &Enemy::modelBird, "Bird"},             {199, &Enemy::modelFlowerPot, "FlowerPot"},
      {130, &Enemy::modelSpiderToxin, "SpiderToxin"}, {129, &Enemy::modelBumble, "Bumble"},
      {80, &Enemy::modelFungi, "Fungi"},            {79, &Enemy::modelVampireBat, "VampireBat"},
      {50, &Enemy::modelFledgling, "Fledgling"},    {40, &Enemy::modelSprout, "Sprout"},
      {39, &Enemy::modelSpider, "Spider"},          {25, &Enemy::modelBee, "Bee"},
      {24, &Enemy::modelMushroom, "Mushroom"},      {15, &Enemy::modelBat, "Bat"},
      {10, &Enemy::modelChick, "Chick"},            {9, &Enemy::modelSeed, "Seed"},
      {1, &Enemy::modelSeed, "Seed"},
  };
  float x = -20.f;
  for (const LookCase& c : cases) {
    Enemy& e = AddEnemy(c.maxHealth, {x += 2.f, 0.f, 10.f});
    Frames(1);
    SCOPED_TRACE(c.maxHealth);
    EXPECT_TRUE((e.*c.look)->activeSelf());
    EXPECT_EQ((e.*c.look)->name(), c.name);
    EXPECT_EQ(Shown(e), 1);
    EXPECT_FALSE(e.cube->activeSelf());
    EXPECT_EQ(e._currentHealth, c.maxHealth);
    EXPECT_FLOAT_EQ(e.slider->value(), 1.f);
    EXPECT_EQ(e._text->text, std::to_string(c.maxHealth));
    EXPECT_EQ(e.animator->GetNode(), e.*c.look) << "the shown look's animator";
  }
  EXPECT_EQ(board().enemyList.size(), std::size(cases));
}

TEST_F(EnemyTest, TenHealthHitForTwelveShowsMinusAndDiesAtItsNextFrame) {
  Enemy& e = AddEnemy(10, {0.f, 0.f, 10.f});
  Frames(1);
  e.TakeDamage(12);
  EXPECT_FLOAT_EQ(e.slider->value(), -0.2f);
  EXPECT_EQ(e._text->text, "-2");
  ASSERT_NE(e.popups[0], nullptr);
  EXPECT_EQ(e.popups[0]->GetComponent<DamagePopup>()->text->text, "-12");
  EXPECT_TRUE(e.isDead);
  EXPECT_TRUE(e.node().activeSelf());
  Frames(1);
  EXPECT_FALSE(e.node().activeSelf());
  EXPECT_TRUE(e.deathProcessed);
  EXPECT_TRUE(board().enemyList.empty());
  EXPECT_NE(scene().FindNode(CombatTemplates::kEnemyDeathFx), nullptr);
}

TEST_F(EnemyTest, AHitFlashesWhiteAndSqueezesForAMoment) {
  Enemy& e = AddEnemy(100, {0.f, 0.f, 10.f});
  Frames(1);
  const plat::MaterialPtr normal = e._mesh->material;
  EXPECT_EQ(normal, e._normalMaterial);
  EXPECT_EQ(e._mesh, (e.*Enemy::LookFor(100))->GetComponentInChildren<plat::MeshRenderer>());
  e.TakeDamage(5);
  EXPECT_EQ(e._mesh->material, e._whiteframeMaterial);
  EXPECT_FLOAT_EQ(e._model->localScale().x, 0.8f);
  Run(0.1);
  EXPECT_EQ(e._mesh->material, normal);
  Run(0.25);
  EXPECT_FLOAT_EQ(e._model->localScale().x, 1.f);
  EXPECT_FALSE(e.isDead);
  EXPECT_EQ(e._text->text, "95");
}

TEST_F(EnemyTest, TheFourthPopupDestroysTheFirst) {
  Enemy& e = AddEnemy(100, {0.f, 0.f, 10.f});
  Frames(1);
  std::vector<std::pair<plat::Node*, std::weak_ptr<void>>> made;
  for (int i = 0; i < 4; ++i) {
    e.TakeDamage(1);
    plat::Node* newest = e.popups[static_cast<std::size_t>(i % 3)];
    made.emplace_back(newest, newest->LifeToken());
  }
  Frames(1);
  EXPECT_FALSE(Alive(made[0].first, made[0].second));
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(Alive(made[i].first, made[i].second)) << i;
  EXPECT_EQ(e.popups[0], made[3].first);
  EXPECT_EQ(e.index, 1);
  EXPECT_EQ(PopupsInScene(), 3);
  const glm::vec3 p = made[3].first->position() - e.node().position() - glm::vec3(0.f, 1.5f, 0.f);
  EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), 0.3f) << "over the enemy, scattered within 0.3";
  // Made room for under the older numbers: lower than it was put, never higher.
  EXPECT_LE(p.y, 0.3f + 0.6f * 0.02f);
  EXPECT_GE(p.y, -0.3f - 1.f);
}

TEST_F(EnemyTest, APopupThatFadedOutLeavesItsSlotFree) {
  Enemy& e = AddEnemy(100, {0.f, 0.f, 10.f});
  Frames(1);
  e.TakeDamage(1);
  Run(1.0);  // risen, faded and gone by itself
  EXPECT_EQ(PopupsInScene(), 0);
  for (int i = 0; i < 3; ++i) e.TakeDamage(1);  // the ring comes round to the gone popup's slot
  Frames(1);
  EXPECT_EQ(PopupsInScene(), 3);
}

// Hits in quick succession on one enemy: its numbers never lie over one
// another (one over the other as the camera sees them; with no camera, as the
// world stands) and stay near the enemy however long the shooting lasts: no
// lower than its body, and no higher than where numbers are put (1.5 over the
// enemy, scattered by 0.3, rising for half a second) unless three large ones
// at once need more room. The hits themselves count as ever.
TEST_F(EnemyTest, NumbersOfQuickHitsStandClearOfEachOtherNearTheEnemy) {
  struct FireCase {
    const char* name;
    int everyFrames;  // a volley every this many frames
    int hits;         // hits in one volley
    float above;      // the most any number may stand above 1.5 + 0.3 over the enemy, plus its rise
  };
  const FireCase fires[] = {
      {"five hits a second", 12, 1, 0.f},
      {"twenty hits a second", 3, 1, 1.f},
      {"three hits at once, twice a second", 30, 3, 1.f},
  };
  for (const bool withCamera : {false, true}) {
    glm::vec3 up(0.f, 1.f, 0.f);
    plat::Node* cam = nullptr;
    if (withCamera) {  // where the game's camera stands, looking down the pit
      cam = &scene().CreateNode("Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<plat::Camera>();
      cam->SetPosition({0.5f, 13.f, -6.5f});
      cam->LookAt({0.5f, 0.f, 6.f}, up);
      up = cam->up();
    }
    for (const FireCase& fire : fires) {
      SCOPED_TRACE(std::string(fire.name) + (withCamera ? ", the game's camera" : ", no camera"));
      Enemy& e = AddEnemy(1000, {withCamera ? 3.f : 0.f, 0.f, 10.f});
      Frames(1);
      const float put = glm::dot(e.node().position() + glm::vec3(0.f, 1.5f, 0.f), up);
      float highest = -1e9f, lowest = 1e9f;
      int hits = 0;
      for (int frame = 0; frame < 180; ++frame) {  // three seconds
        if (frame % fire.everyFrames == 0)
          for (int i = 0; i < fire.hits; ++i, ++hits) e.TakeDamage(1);
        Frames(1);
        // The live numbers, newest first, with their height on the screen.
        struct Shown {
          float at, height;
        };
        std::vector<Shown> shown;
        for (int back = 1; back <= Enemy::kPopupCount; ++back) {
          plat::Node* p = e.popups[static_cast<std::size_t>((e.index - back + Enemy::kPopupCount) % Enemy::kPopupCount)];
          // A number that faded out by itself is gone from the scene, and the
          // enemy's slot still names it: only compare the address.
          const auto& roots = scene().roots();
          if (!p || std::find(roots.begin(), roots.end(), p) == roots.end()) continue;
          if (p->IsDestroyed() || !p->activeInHierarchy()) continue;
          const DamagePopup& popup = *p->GetComponent<DamagePopup>();
          if (popup.text->color.a < 0.5f) continue;  // all but faded out
          // The digits and the minus stand about seven tenths of the font size.
          shown.push_back({glm::dot(p->position(), up), 0.7f * popup.text->fontSize / 100.f * p->localScale().y});
          highest = std::max(highest, shown.back().at);
          lowest = std::min(lowest, shown.back().at);
        }
        for (std::size_t i = 1; i < shown.size(); ++i)
          EXPECT_GE(shown[i].at - shown[i].height / 2.f, shown[i - 1].at + shown[i - 1].height / 2.f)
              << "frame " << frame << ": an older number over a newer one";
      }
      EXPECT_EQ(e._currentHealth, 1000 - hits);
      EXPECT_GE(lowest, put - 0.3f - 1.f - 1e-4f) << "under the enemy's body";
      EXPECT_LE(highest, put + 0.3f + 0.3f + fire.above) << "climbing away from the enemy";
      scene().DestroyImmediate(&e.node());
      Run(1.0);  // the last numbers fade out
    }
    if (cam) scene().DestroyImmediate(cam);
  }
}

TEST_F(EnemyTest, APlainBallHurtsOneEnemyAndBouncesOn) {
  Enemy& target = AddEnemy(50, {0.f, 0.f, 4.f});
  Enemy& neighbour = AddEnemy(50, {1.f, 0.f, 4.f});
  Frames(1);
  Ball& ball = Shoot({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, 7, false);
  Run(0.6);
  EXPECT_EQ(target._currentHealth, 43);
  EXPECT_EQ(neighbour._currentHealth, 50);
  EXPECT_TRUE(ball.node().activeSelf()) << "still in play";
  EXPECT_LT(ball._rigidbody->velocity().z, 0.f) << "bounced back";
}

TEST_F(EnemyTest, AnAreaBallHurtsEveryEnemyWithinReachAndExplodes) {
  Enemy& target = AddEnemy(50, {0.f, 0.f, 4.f});
  Enemy& near = AddEnemy(50, {1.f, 0.f, 4.f});    // 1.0 away
  Enemy& behind = AddEnemy(50, {0.f, 0.f, 5.005f});  // 1.005 away
  Enemy& far = AddEnemy(50, {-1.5f, 0.f, 4.f});   // 1.5 away
  Frames(1);
  Ball& ball = Shoot({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, 9, true, 1);
  Run(0.6);
  EXPECT_EQ(target._currentHealth, 41);
  EXPECT_EQ(near._currentHealth, 41);
  EXPECT_EQ(behind._currentHealth, 41);
  EXPECT_EQ(far._currentHealth, 50);
  EXPECT_FALSE(ball.node().activeSelf()) << "back in the pool";
  EXPECT_TRUE(balls().poolUnAvailable.empty());
  for (int t = 0; t < Ball::kTierCount; ++t) EXPECT_FALSE(ball.TierShown(t));
  EXPECT_NE(scene().FindNode(CombatTemplates::kBallExplosion[1]), nullptr) << "the tier-1 explosion";
}

TEST_F(EnemyTest, AnAreaBallKillsEveryEnemyItTakesTheLastPointFrom) {
  Enemy& a = AddEnemy(5, {0.f, 0.f, 4.f});
  Enemy& b = AddEnemy(5, {1.f, 0.f, 4.f});
  Frames(1);
  Shoot({0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, 5, true);
  Run(0.6);
  EXPECT_FALSE(a.node().activeSelf());
  EXPECT_FALSE(b.node().activeSelf());
  EXPECT_TRUE(board().enemyList.empty());
}

TEST_F(EnemyTest, AnEnemyDestroyedWithItsLevelLeavesTheList) {
  AddEnemy(5, {0.f, 0.f, 4.f});
  Frames(1);
  ASSERT_EQ(board().enemyList.size(), 1u);
  scene().DestroyImmediate(&level());
  EXPECT_TRUE(board().enemyList.empty());
}

}  // namespace
