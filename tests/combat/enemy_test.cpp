// Enemies: the look chosen by maximum health, what a hit shows, the ring of
// three popups, death at the next frame, and what plain and area balls do.
#include <algorithm>
#include <string>

#include "gameplay/combat/damage_popup.h"
#include "gameplay/combat/damage_popup_layout.h"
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
  // Over the health number (1.45 over the enemy), and below its older numbers.
  EXPECT_GE(p.y, 0.f);
  for (int i = 1; i < 3; ++i) EXPECT_LT(p.y + 1.5f, made[i].first->position().y - e.node().position().y) << i;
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
// another nor over the enemy's own health number (one over the other as the
// camera sees them; with no camera, as the world stands) and stay near the
// enemy however long the shooting lasts: the lowest just clear of the health
// number, the highest no further up than three numbers at their largest
// stacked on it, plus their rise. The hits themselves count as ever.
TEST_F(EnemyTest, NumbersOfQuickHitsStandClearOfEachOtherAndOfTheHealthNumber) {
  struct FireCase {
    const char* name;
    int everyFrames;  // a volley every this many frames
    int hits;         // hits in one volley
  };
  const FireCase fires[] = {
      {"five hits a second", 12, 1},
      {"twenty hits a second", 3, 1},
      {"three hits at once, twice a second", 30, 3},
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
      ASSERT_NE(e._text, nullptr);
      // The health number's digits stand about eight tenths of its font size.
      const float labelTop = glm::dot(e._text->node().position(), up) + 0.4f * e._text->fontSize / 100.f;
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
          lowest = std::min(lowest, shown.back().at - shown.back().height / 2.f);
        }
        for (std::size_t i = 1; i < shown.size(); ++i)
          EXPECT_GE(shown[i].at - shown[i].height / 2.f, shown[i - 1].at + shown[i - 1].height / 2.f)
              << "frame " << frame << ": an older number over a newer one";
      }
      EXPECT_EQ(e._currentHealth, 1000 - hits);
      EXPECT_GE(lowest, labelTop) << "over the enemy's health number";
      // Three numbers at their largest (0.9 each with the gaps), risen by 0.3.
      EXPECT_LE(highest, labelTop + 3.f * 0.95f + 0.3f) << "climbing away from the enemy";
      scene().DestroyImmediate(&e.node());
      Run(1.0);  // the last numbers fade out
    }
    if (cam) scene().DestroyImmediate(cam);
  }
}

// Two enemies one behind the other at the far end of the pit, close under
// the HUD's widgets, as on a 3:4 screen: each hit's number, as the camera
// sees it, stands under the HUD, off both health numbers and off the other
// enemy's live numbers. The hits count as ever.
TEST_F(EnemyTest, NumbersStandUnderTheHudAndOffTheOtherEnemysNumbers) {
  plat::Node& cam = scene().CreateNode("Camera");
  cam.SetTag("MainCamera");
  plat::Camera& camera = cam.AddComponent<plat::Camera>();
  cam.SetPosition({0.5f, 13.f, -6.5f});
  cam.LookAt({0.5f, 0.f, 6.f}, glm::vec3(0.f, 1.f, 0.f));
  Enemy& front = AddEnemy(1000, {0.5f, 0.f, 11.f});
  Enemy& back = AddEnemy(1000, {0.5f, 0.f, 12.5f});
  Frames(1);
  struct Box {
    glm::vec2 min{1e9f}, max{-1e9f};
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  };
  const auto boxOf = [&](glm::vec3 centre, glm::vec2 size) {
    Box b;
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        const glm::vec3 v = camera.WorldToViewportPoint(centre + cam.right() * (sx * size.x) + cam.up() * (sy * size.y));
        b.min = glm::min(b.min, glm::vec2(v));
        b.max = glm::max(b.max, glm::vec2(v));
      }
    return b;
  };
  // The health numbers' digits: two of them, each about 0.6 of the font size wide.
  const auto labelBox = [&](const Enemy& e) {
    return boxOf(e._text->node().position(), glm::vec2(1.2f, 0.7f) * e._text->fontSize / 100.f);
  };
  const auto numberBox = [&](const plat::Node& n) {
    const DamagePopup& p = *n.GetComponent<DamagePopup>();
    return boxOf(n.position(), p.NumberSize(p.ShownScale()) * 0.9f);  // the glyphs, not their margins
  };
  // The widgets come down to just over the back enemy's health number.
  const float ceiling = labelBox(back).max.y + 0.01f;
  DamagePopupLayout::screenCeiling = ceiling;
  const auto live = [&](const Enemy& e) {
    std::vector<const plat::Node*> shown;
    const auto& roots = scene().roots();
    for (plat::Node* p : e.popups)
      // A number that faded out by itself is gone, its slot still naming it: compare the address first.
      if (p && std::find(roots.begin(), roots.end(), p) != roots.end() && p->activeInHierarchy() && !p->IsDestroyed() &&
          p->GetComponent<DamagePopup>()->text->color.a > 0.5f)
        shown.push_back(p);
    return shown;
  };
  int hits = 0;
  for (int frame = 0; frame < 120; ++frame) {
    if (frame % 6 == 0) {
      // The back one first: a health number is stood clear of once its enemy showed a number.
      Enemy& hit = (frame / 6) % 2 ? front : back;
      const Enemy& other = &hit == &back ? front : back;
      hit.TakeDamage(1);
      ++hits;
      const plat::Node& newest = *hit.popups[static_cast<std::size_t>((hit.index + Enemy::kPopupCount - 1) % Enemy::kPopupCount)];
      const Box mine = numberBox(newest);
      SCOPED_TRACE("frame " + std::to_string(frame) + (&hit == &back ? ", the back enemy" : ", the front enemy"));
      EXPECT_LE(mine.max.y, ceiling + 1e-3f) << "into the HUD";
      EXPECT_FALSE(mine.Overlaps(labelBox(hit))) << "over its own health number";
      EXPECT_FALSE(mine.Overlaps(labelBox(other))) << "over the other health number";
      for (const plat::Node* n : live(other)) EXPECT_FALSE(mine.Overlaps(numberBox(*n))) << "over the other enemy's number";
    }
    Frames(1);
    for (const Enemy* e : {&front, &back})
      for (const plat::Node* n : live(*e)) EXPECT_LE(numberBox(*n).max.y, ceiling + 0.02f) << "frame " << frame << ": risen into the HUD";
  }
  EXPECT_EQ(front._currentHealth + back._currentHealth, 2000 - hits);
  DamagePopupLayout::screenCeiling = 1.f;
}

// Heavy fire on a row of enemies with one behind the middle one, as level_011
// stands under the game's camera: several hits on one enemy in a frame, and
// hits on its neighbours in the same frame. No two numbers a player can read
// lie over one another at any frame ("-1" over "-1" reads "-11"), whichever
// enemies they belong to, and no new one lies on a health number.
TEST_F(EnemyTest, NumbersOfHeavyFireOnNeighboursNeverLieOverOneAnother) {
  plat::Node& cam = scene().CreateNode("Camera");
  cam.SetTag("MainCamera");
  plat::Camera& camera = cam.AddComponent<plat::Camera>();
  cam.SetPosition({0.5f, 10.75f, -4.25f});
  cam.SetRotation(glm::angleAxis(glm::radians(58.f), glm::vec3(1.f, 0.f, 0.f)));
  // With room over the pit (9:16), and with the HUD's widgets just over the back enemy's number (3:4).
  for (const bool hudLow : {false, true}) {
    SCOPED_TRACE(hudLow ? "the HUD just over the back enemy" : "room over the pit");
    Enemy* row[] = {&AddEnemy(1000, {-1.5f, 0.f, 9.9f}), &AddEnemy(1000, {0.5f, 0.f, 10.1f}),
                    &AddEnemy(1000, {2.5f, 0.f, 9.9f}), &AddEnemy(1000, {0.5f, 0.f, 10.9f})};
    Frames(1);
    DamagePopupLayout::screenCeiling =
        hudLow ? camera.WorldToViewportPoint(row[3]->_text->node().position() + cam.up() * 0.3f).y : 1.f;
    struct Box {
      glm::vec2 min{1e9f}, max{-1e9f};
      bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
    };
    const auto numberBox = [&](const plat::Node& n) {
      const DamagePopup& p = *n.GetComponent<DamagePopup>();
      const glm::vec2 size = p.NumberSize(p.ShownScale()) * 0.9f;  // the glyphs, not their margins
      Box b;
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
          const glm::vec3 v = camera.WorldToViewportPoint(n.position() + cam.right() * (sx * size.x) + cam.up() * (sy * size.y));
          b.min = glm::min(b.min, glm::vec2(v));
          b.max = glm::max(b.max, glm::vec2(v));
        }
      return b;
    };
    // A health number's digits, each about 0.6 of the font size wide and 0.7 of it tall.
    const auto labelBox = [&](const Enemy& e) {
      const glm::vec2 size = glm::vec2(0.6f * static_cast<float>(e._text->text.size()), 0.7f) * e._text->fontSize / 100.f;
      Box b;
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
          const glm::vec3 v =
              camera.WorldToViewportPoint(e._text->node().position() + cam.right() * (sx * size.x) + cam.up() * (sy * size.y));
          b.min = glm::min(b.min, glm::vec2(v));
          b.max = glm::max(b.max, glm::vec2(v));
        }
      return b;
    };
    // Volleys in turn, one every few frames: which enemies of the row each hit lands on.
    const std::vector<std::vector<int>> volleys = {{1, 1, 1}, {3, 3, 1}, {0, 1, 2}, {1, 3}, {0, 0, 1, 1}, {2, 2, 3}};
    int damage = 0, overlaps = 0;
    for (int frame = 0; frame < 240; ++frame) {
      if (frame % 5 == 0)
        for (int target : volleys[static_cast<std::size_t>(frame / 5) % volleys.size()]) {
          row[target]->TakeDamage(1 + frame % 9);
          damage += 1 + frame % 9;
          // The newest, as it is shown, lies on no health number.
          const Enemy& hit = *row[target];
          const plat::Node& newest = *hit.popups[static_cast<std::size_t>((hit.index + Enemy::kPopupCount - 1) % Enemy::kPopupCount)];
          for (const Enemy* e : row)
            EXPECT_FALSE(numberBox(newest).Overlaps(labelBox(*e))) << "frame " << frame << ": the newest number over a health number";
        }
      Frames(1);
      std::vector<const plat::Node*> shown;
      std::vector<int> owner;  // the enemy of the row each shown number is over
      for (int k = 0; k < 4; ++k)
        for (plat::Node* p : row[k]->popups)
          // A pooled number handed on to another enemy is still named by the first one's slot: count it once.
          if (p && std::find(scene().roots().begin(), scene().roots().end(), p) != scene().roots().end() &&
              std::find(shown.begin(), shown.end(), p) == shown.end() && p->activeInHierarchy() && !p->IsDestroyed() &&
              p->GetComponent<DamagePopup>()->text->color.a > 0.5f) {
            shown.push_back(p);
            owner.push_back(k);
          }
      for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
          if (numberBox(*shown[i]).Overlaps(numberBox(*shown[j]))) {
            ++overlaps;
            ADD_FAILURE() << "frame " << frame << ": \"" << shown[i]->GetComponent<DamagePopup>()->text->text << "\" of enemy "
                          << owner[i] << " and \"" << shown[j]->GetComponent<DamagePopup>()->text->text << "\" of enemy "
                          << owner[j] << " lie over one another";
          }
    }
    int health = 0;
    for (const Enemy* e : row) health += e->_currentHealth;
    EXPECT_EQ(health, 4000 - damage);  // the hits count as ever
    EXPECT_EQ(overlaps, 0);
    for (Enemy* e : row) scene().DestroyImmediate(&e->node());
    Run(1.0);  // the last numbers fade out
  }
  DamagePopupLayout::screenCeiling = 1.f;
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
