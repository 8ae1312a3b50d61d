// The level manager building levels from the saved number: first build,
// advance on a win, rebuild on reset, and settings with no usable level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/sdk_setup.h"
#include "sdk/save/save_manager.h"
#include "sdk/save/save_repair.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quenvo::GameManager;
using Quenvo::LevelManager;
using Quenvo::LevelProgressionType;

// Sets up three level templates, a save manager and a game manager; the level manager itself comes
// from Manager(), once a test has its settings ready. EndGame and ResetGame on the game manager
// then drive it, and the tests look at the container's child and the saved number.
class LevelManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The SDK keeps its managers and save data in statics, so they are cleared on both sides of a
    // test to keep one from seeing another's level number.
    Quenvo::SdkStatics::Reset();
    for (const char* name : {"a", "b", "c"})
      engine().templates().Register(name, [name](plat::Scene& s, plat::Node* parent) -> plat::Node& {
        plat::Node& n = s.CreateNode(name, parent);
        n.AddComponent<::Level>();
        return n;
      });
    Make<Quenvo::SaveManager>("SaveManager");
    Make<GameManager>("GameManager");
    // Subscribed before a level manager exists, so that created_ counts the first build too.
    GameManager::OnLevelCreated.Subscribe(this, [this] { ++created_; });
  }
  void TearDown() override {
    // The callback holds this, so it has to go before the fixture does.
    GameManager::OnLevelCreated.Unsubscribe(this);
    EngineTest::TearDown();
    Quenvo::SdkStatics::Reset();
  }
  template <typename T>
  T& Make(const char* name) {
    return scene().CreateNode(name).AddComponent<T>();
  }
  // The node is inactive while the settings and the container are assigned, because the component
  // must not wake without them. After the one frame the first level is built. The caller may keep
  // its own pointer to the settings and change them later.
  LevelManager& Manager(std::shared_ptr<Quenvo::LevelSettings> settings) {
    container_ = &scene().CreateNode("GameContainer");
    plat::Node& n = scene().CreateNode("LevelManager");
    n.SetActive(false);
    auto& m = n.AddComponent<LevelManager>();
    m.levelSettings = std::move(settings);
    m.gameContainer = container_;
    n.SetActive(true);
    Frames(1);
    return m;
  }
  static std::shared_ptr<Quenvo::LevelSettings> Bar(std::vector<const char*> names) {
    auto s = std::make_shared<Quenvo::LevelSettings>();
    for (const char* n : names) s->simpleLevels.push_back({{n}, Quenvo::LevelType::Normal});
    return s;
  }
  // Gives the level's name when there is exactly one child; an empty container or an old level
  // left beside the new one shows up as "?".
  std::string Built() const { return container_->childCount() == 1 ? container_->GetChild(0)->name() : "?"; }
  int SavedLevel() const { return Quenvo::SaveManager::saveContainer->progression.level; }

  plat::Node* container_ = nullptr;
  int created_ = 0;
};

// The saved number starts at 1 and grows by one per win, while the two levels repeat: 1 is a, 2 is
// b, 3 is a, 4 is b. One first build and three resets make four created events.
TEST_F(LevelManagerTest, WinsAdvanceTheSavedLevelAndResetsBuildTheNextOneAroundTheCycle) {
  LevelManager& m = Manager(Bar({"a", "b"}));
  EXPECT_EQ(Built(), "a");
  EXPECT_EQ(created_, 1);
  const char* expected[] = {"b", "a", "b"};
  for (int i = 0; i < 3; ++i) {
    const std::string before = Built();
    GameManager::Instance->EndGame(true);
    EXPECT_EQ(SavedLevel(), i + 2);
    Quenvo::SaveManager::Flush();
    auto onDisk = Quenvo::SaveContainer::Load(Quenvo::SaveManager::SavePath());
    EXPECT_EQ(onDisk->progression.level, i + 2);  // written at once
    EXPECT_EQ(Built(), before);  // the next level waits for the reset
    GameManager::Instance->ResetGame(true);
    EXPECT_EQ(Built(), expected[i]);
  }
  EXPECT_EQ(created_, 4);
  EXPECT_NE(m._currentLevelInstance, nullptr);
}

// The highest level a save can hold is won again and again: a number past it
// would be read back as damaged and mended at every launch.
TEST_F(LevelManagerTest, AWinOnTheLastLevelASaveHoldsKeepsItThere) {
  Manager(Bar({"a", "b"}));
  // One below the limit, so the first win reaches it and the second would pass it.
  Quenvo::SaveManager::saveContainer->progression.level = Quenvo::SaveRepair::kMaxLevel - 1;
  GameManager::Instance->EndGame(true);
  EXPECT_EQ(SavedLevel(), Quenvo::SaveRepair::kMaxLevel);
  GameManager::Instance->ResetGame(true);
  GameManager::Instance->EndGame(true);
  EXPECT_EQ(SavedLevel(), Quenvo::SaveRepair::kMaxLevel);
  Quenvo::SaveManager::Flush();
  // Load lists its repairs here; an empty list means the number at the limit was accepted as it
  // stands.
  std::vector<std::string> mends;
  ASSERT_TRUE(Quenvo::SaveContainer::Load(Quenvo::SaveManager::SavePath(), &mends));
  EXPECT_TRUE(mends.empty());
}

TEST_F(LevelManagerTest, ADefeatRebuildsTheSameLevelAsANewInstance) {
  LevelManager& m = Manager(Bar({"a", "b"}));
  // The rebuilt level has the same name, so the name cannot prove a new instance. The token
  // expires with the old one, and as no frame runs before the check, the old level must be
  // destroyed within the reset.
  std::weak_ptr<void> first = m._currentLevelInstance->LifeToken();
  GameManager::Instance->EndGame(false);
  GameManager::Instance->ResetGame(false);
  EXPECT_EQ(SavedLevel(), 1);
  EXPECT_EQ(Built(), "a");
  EXPECT_EQ(container_->childCount(), 1u);  // the old one went at once
  EXPECT_TRUE(first.expired());
  EXPECT_NE(m._currentLevelInstance, nullptr);
}

TEST_F(LevelManagerTest, WithNoUsableLevelAResetKeepsTheOldLevelAndRaisesNothing) {
  LevelManager& m = Manager(Bar({"a"}));
  // The manager shares these settings, so emptying the list after the first build leaves the reset
  // with nothing to build. The old level must survive, and no created event may follow.
  m.levelSettings->simpleLevels.clear();
  GameManager::Instance->ResetGame(false);
  EXPECT_EQ(Built(), "a");
  EXPECT_EQ(created_, 1);
}

TEST_F(LevelManagerTest, WorldFieldsFollowTheStoredTypeOfThePreviousCheck) {
  auto s = Bar({"a"});
  s->levelProgressionTypeOnGameplay = LevelProgressionType::Step;
  // The first world holds a and b, the second holds c. Two wins raise the saved number from 1 to
  // 3, which is past the first world's two levels: world number 2, index 1, step 0.
  s->worldLevels = {{{{{"a"}, {}}, {{"b"}, {}}}}, {{{{"c"}, {}}}}};
  LevelManager& m = Manager(s);
  // The world fields are filled according to the type stored before the check of this build, and
  // that check then stores Step. They are therefore still 0 here and correct from the next build
  // on.
  EXPECT_EQ(m.currentWorldNumber, 0);  // the asset held None: not computed on the first build
  EXPECT_EQ(s->levelProgressionType, LevelProgressionType::Step);
  EXPECT_EQ(Built(), "a");
  GameManager::Instance->EndGame(true);
  GameManager::Instance->EndGame(true);
  GameManager::Instance->ResetGame(true);
  EXPECT_EQ(Built(), "c");
  EXPECT_EQ(m.currentWorldNumber, 2);
  EXPECT_EQ(m.currentWorldIndex, 1);
  EXPECT_EQ(m.currentStepLevelWorldIndex, 0);
}

}  // namespace
