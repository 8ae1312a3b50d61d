/*
 * Exercises two pooling systems on a test scene. PoolManager builds named pools from a settings
 * asset and moves instances between an available queue, a reserve and an in-use list;
 * plat::SpawnPool hands out placed clones and can put them away after a delay. The PoolsTest
 * fixture registers the templates and leaves it to each test to call Build, so settings can still
 * be changed first. SpawnPoolTest extends that fixture and reuses its templates for a pool
 * published through a reference asset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/pooling/spawn_pool.h"
#include "sdk/pools/pool_manager.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/pools/spawn_pool_ref.h"
#include "tests/sdk/sdk_test.h"

namespace {

using Quenvo::PoolManager;
using Quenvo::PoolObject;

// Counts the calls a pool makes on an instance, then passes them on to PoolObject so the base
// behaviour still runs. The made counter is raised by the template function in SetUp, not by a
// constructor, so a Ball added by hand to a node leaves it unchanged.
struct Ball : PoolObject {
  static inline int made = 0;
  int inits = 0, clears = 0;
  void Init() override {
    ++inits;
    PoolObject::Init();
  }
  void Clear() override {
    ++clears;
    PoolObject::Clear();
  }
};

// Records whether the pools were already built when it started.
struct EarlyAsker : plat::Component {
  bool sawPools = false;
  // Instance is tested first because this may start before there is a manager to ask.
  void Start() override { sawPools = PoolManager::Instance && PoolManager::Instance->GetPool("Ball") != nullptr; }
};

class PoolsTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The counter is static and outlives a test, so it has to start from zero here.
    Ball::made = 0;
    for (const char* name : {"Ball", "Spark"})
      engine().templates().Register(name, [name](plat::Scene& s, plat::Node* parent) -> plat::Node& {
        plat::Node& n = s.CreateNode(name, parent);
        n.AddComponent<Ball>();
        ++Ball::made;
        return n;
      });
    auto settings = std::make_shared<Quenvo::PoolManagerSettings>();
    // Spark comes first on purpose: it becomes index 0, the pool that unmatched names fall back
    // to, and Ball becomes index 1. Tests rely on this order and on the quantities 2 and 3.
    settings->pools = {Entry("Spark", 2), Entry("Ball", 3)};
    settings_ = settings;
  }
  static PoolManager::Pool Entry(const char* name, int quantity) {
    PoolManager::Pool p;
    p.poolName = name;
    p.poolTemplate.name = name;
    p.startPoolQuantity = quantity;
    return p;
  }
  // Settings are assigned while the node is off, so the manager has them when it becomes active.
  // The single frame lets start-up run; after it the pools are filled. Changes to settings_ must
  // therefore be made before this call.
  PoolManager& Build() {
    auto& n = scene().CreateNode("PoolManager");
    n.SetActive(false);
    manager_ = &n.AddComponent<PoolManager>();
    manager_->poolSettings = settings_;
    n.SetActive(true);
    Frames(1);
    return *manager_;
  }
  std::shared_ptr<Quenvo::PoolManagerSettings> settings_;
  PoolManager* manager_ = nullptr;
};

TEST_F(PoolsTest, BuildsEveryPoolWithItsStartQuantityInactive) {
  PoolManager& pm = Build();
  ASSERT_EQ(pm.pools.size(), 2u);
  EXPECT_EQ(pm.poolsParent->name(), "poolsParent");
  EXPECT_EQ(pm.pools[0]->poolAvailable.size(), 2u);
  EXPECT_EQ(pm.pools[1]->poolAvailable.size(), 3u);
  for (auto* b : pm.pools[1]->poolAvailable) {
    EXPECT_FALSE(b->node().activeSelf());
    EXPECT_EQ(static_cast<Ball*>(b)->inits, 1);
    EXPECT_EQ(b->node().parent(), pm.pools[1]->poolParent);
  }
  EXPECT_EQ(pm.pools[1]->poolParent->name(), Quenvo::kPoolParentName);
  EXPECT_TRUE(settings_->pools[1].poolAvailable.empty());  // the asset is never changed
}

TEST_F(PoolsTest, GrowsByOneOnlyWhenEmpty) {
  PoolManager& pm = Build();
  // The count is taken after Build because filling the pools has already raised it. Ball starts
  // with 3 instances, so three requests build nothing and the fourth builds exactly one.
  const int before = Ball::made;
  for (int i = 0; i < 3; ++i) pm.GetFromPool("Ball");
  EXPECT_EQ(Ball::made, before);
  pm.GetFromPool("Ball");
  EXPECT_EQ(Ball::made, before + 1);
  EXPECT_EQ(pm.GetPool("Ball")->poolUnAvailable.size(), 4u);
  EXPECT_TRUE(pm.GetPool("Ball")->poolAvailable.empty());
}

// A warmed pool builds its instances ahead and then hands them out exactly
// where and in the order a cold pool would have built them, so warming changes
// nothing a player sees, only when the building happens.
TEST_F(PoolsTest, AWarmedPoolBuildsAheadAndHandsOutAsAColdOneWould) {
  PoolManager& pm = Build();
  PoolManager::Pool& pool = *pm.GetPool("Ball");
  EXPECT_FALSE(pm.WarmPool("Nothing", 5));
  // The number is a total, not an addition: 3 instances are already available, so warming to 6
  // builds 3 more. They go to the reserve, leaving the available queue at its length.
  ASSERT_TRUE(pm.WarmPool("Ball", 6));
  EXPECT_EQ(pool.poolAvailable.size(), 3u);
  ASSERT_EQ(pool.poolReserve.size(), 3u);
  for (PoolObject* b : pool.poolReserve) {
    EXPECT_FALSE(b->node().activeSelf());
    EXPECT_EQ(static_cast<Ball*>(b)->inits, 1);
  }
  ASSERT_TRUE(pm.WarmPool("Ball", 4));  // already holds more: nothing built
  EXPECT_EQ(pool.poolReserve.size(), 3u);

  // Copies, because the pool's own lists change with each request below.
  const std::vector<PoolObject*> available = pool.poolAvailable, reserve = pool.poolReserve;
  const int made = Ball::made;
  // Two out and one back, as a run goes: the queue first, then the reserve.
  PoolObject* a = pm.GetFromPool("Ball");
  EXPECT_EQ(a, available[0]);
  pm.SendBackToPool(a);
  // With available a0, a1, a2, taking a0 and sending it back leaves a1, a2, a0. The returned
  // instance therefore comes out ahead of the reserve, which is used once the queue is empty.
  const std::vector<PoolObject*> expected = {available[1], available[2], a, reserve[0], reserve[1], reserve[2]};
  for (PoolObject* want : expected) EXPECT_EQ(pm.GetFromPool("Ball"), want);
  EXPECT_EQ(Ball::made, made) << "nothing built while the reserve lasted";
  pm.GetFromPool("Ball");
  EXPECT_EQ(Ball::made, made + 1) << "past it the pool grows as before";
}

TEST_F(PoolsTest, InstancesComeOutFirstInFirstOut) {
  PoolManager& pm = Build();
  const std::vector<PoolObject*> initial = pm.GetPool("Ball")->poolAvailable;
  PoolObject* a = pm.GetFromPool("Ball");
  EXPECT_EQ(a, initial[0]);
  EXPECT_FALSE(a->node().activeSelf());  // handed out inactive; the caller activates it
  pm.SendBackToPool(a);
  EXPECT_EQ(pm.GetFromPool("Ball"), initial[1]);
  EXPECT_EQ(pm.GetFromPool("Ball"), initial[2]);
  EXPECT_EQ(pm.GetFromPool("Ball"), a);  // sent back to the end of the queue
}

// The first call takes the instance off the in-use list; the second no longer finds it there and
// does nothing. Without that rule the queue would hold it twice and hand one object to two
// callers.
TEST_F(PoolsTest, SendingBackTwiceMovesTheInstanceOnce) {
  PoolManager& pm = Build();
  auto* b = static_cast<Ball*>(pm.GetFromPool("Ball"));
  b->node().SetActive(true);
  pm.SendBackToPool(b);
  pm.SendBackToPool(b);
  EXPECT_EQ(b->clears, 1);
  EXPECT_FALSE(b->node().activeSelf());
  auto& avail = pm.GetPool("Ball")->poolAvailable;
  EXPECT_EQ(std::count(avail.begin(), avail.end(), b), 1);
}

TEST_F(PoolsTest, AnInstanceNotInUseIsLeftAlone) {
  PoolManager& pm = Build();
  auto* stranger = &scene().CreateNode("stranger").AddComponent<Ball>();
  pm.SendBackToPool(stranger);
  pm.SendBackToPool(nullptr);
  EXPECT_TRUE(stranger->node().activeSelf());
  EXPECT_EQ(stranger->clears, 0);
}

TEST_F(PoolsTest, NamesAndIndexesPickThePool) {
  PoolManager& pm = Build();
  const struct {
    const char* ask;
    // Names match case-sensitively, and a name without a match, the empty one included, is served
    // from pool 0. Spark starts with 2 instances but is asked four times here, so it also grows on
    // the way.
    int pool;
  } cases[] = {{"Ball", 1}, {"Spark", 0}, {"ball", 0}, {"Nothing", 0}, {"", 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.ask);
    PoolObject* o = pm.GetFromPool(std::string(k.ask));
    const auto& inUse = pm.pools[static_cast<std::size_t>(k.pool)]->poolUnAvailable;
    EXPECT_EQ(inUse.back(), o);
  }
  // Indexes have no such fallback: with two pools, 2 is the first one past the end and gives null.
  // GetPool likewise returns null for an unknown name.
  EXPECT_EQ(pm.GetFromPool(2), nullptr);
  EXPECT_EQ(pm.GetFromPool(-1), nullptr);
  EXPECT_NE(pm.GetFromPool(1), nullptr);
  EXPECT_EQ(pm.GetPool("Nothing"), nullptr);
}

TEST_F(PoolsTest, AHeldInUseListStaysLive) {
  PoolManager& pm = Build();
  // The reference must stay bound to the pool's own vector, so the pool has to change that list in
  // place. Two requests make it 2 long, and one return makes it 1.
  const std::vector<PoolObject*>& inPlay = pm.GetPool("Ball")->poolUnAvailable;
  PoolObject* a = pm.GetFromPool("Ball");
  pm.GetFromPool("Ball");
  EXPECT_EQ(inPlay.size(), 2u);
  pm.SendBackToPool(a);
  EXPECT_EQ(inPlay.size(), 1u);
}

TEST_F(PoolsTest, PoolsAreBuiltBeforeOtherComponentsStart) {
  // No frame runs between creating this component and Build, so its Start and the pool building
  // fall in the same frame. Being created first must not let it start ahead of the pools.
  auto& asker = scene().CreateNode("LevelManager").AddComponent<EarlyAsker>();  // created first
  Build();
  EXPECT_TRUE(asker.sawPools);
}

TEST_F(PoolsTest, UnknownTemplateStopsWithAMessageNamingIt) {
  // A start quantity of 0 keeps Build from needing the template, so the error appears at the first
  // request, inside the try block.
  settings_->pools = {Entry("Ball", 0)};
  settings_->pools[0].poolTemplate.name = "Missing";
  PoolManager& pm = Build();
  try {
    pm.GetFromPool("Ball");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"Missing\""), std::string::npos);
  }
}

TEST_F(PoolsTest, ShallowCopySharesTheRecordFields) {
  PoolManager::Pool p = Entry("Ball", 4);
  const PoolManager::Pool copy = p.ShallowCopy();
  EXPECT_EQ(copy.poolName, "Ball");
  EXPECT_EQ(copy.poolTemplate.name, "Ball");
  EXPECT_EQ(copy.startPoolQuantity, 4);
}

// --- the platform spawn pool and its reference asset ------------------------------

class SpawnPoolTest : public PoolsTest {
 protected:
  // The base SetUp has to run first because it registers the Spark template. Prefab, preload
  // amount and reference asset are all set while the node is off, so activation sees them
  // complete.
  void SetUp() override {
    PoolsTest::SetUp();
    ref_ = std::make_shared<Quenvo::SpawnPoolRef>();
    auto& n = scene().CreateNode("DigFx");
    n.SetActive(false);
    pool_ = &n.AddComponent<plat::SpawnPool>();
    pool_->prefab.name = "Spark";
    pool_->preloadAmount = 2;
    n.AddComponent<Quenvo::SpawnPoolRefSetter>().spawnPoolRef = ref_;
    n.SetActive(true);
  }
  std::shared_ptr<Quenvo::SpawnPoolRef> ref_;
  plat::SpawnPool* pool_ = nullptr;
};

TEST_F(SpawnPoolTest, SetterFillsTheAssetAndClearsItWhenThePoolGoes) {
  EXPECT_EQ(ref_->spawnPool, pool_);
  // Destroying the node destroys the pool, so pool_ dangles from here on; the asset must not keep
  // the same dead pointer.
  scene().DestroyImmediate(&pool_->node());
  EXPECT_EQ(ref_->spawnPool, nullptr);
}

TEST_F(SpawnPoolTest, SpawnsAtAPlacementWithoutParentAndReusesDespawnedClones) {
  EXPECT_EQ(pool_->availableCount(), 2u);
  const glm::quat turn = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  plat::Node* a = ref_->spawnPool->Spawn({1, 2, 3}, turn);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_NEAR(glm::distance(a->position(), glm::vec3(1, 2, 3)), 0.f, 1e-5f);
  // A quaternion and its negative describe the same turn, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(glm::abs(glm::dot(a->rotation(), turn)), 1.f, 1e-5f);
  pool_->Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool_->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0)), a);
}

TEST_F(SpawnPoolTest, DelayedDespawnCountsGameTime) {
  plat::Node* a = pool_->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0));
  pool_->Despawn(a, 0.5f);
  // 0.45 s is short of the 0.5 s delay, and the further 0.1 s brings the total to 0.55 s, past it.
  Run(0.45);
  EXPECT_TRUE(a->activeSelf());
  Run(0.1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool_->spawnedCount(), 0u);

  plat::Node* b = pool_->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0));
  pool_->Despawn(b, 0.5f);
  // With the time scale at 0 game time stands still, so even 2 s of running does not use up the
  // delay.
  plat::Time::setTimeScale(0.f);
  Run(2.0);
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(SpawnPoolTest, GrowsWhenEveryCloneIsOutAndIgnoresStrangers) {
  plat::Node* a = pool_->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0));
  plat::Node* b = pool_->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0));
  // Two clones were preloaded, so this third request has to build one.
  plat::Node* c = pool_->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(pool_->spawnedCount(), 3u);
  plat::Node& stranger = scene().CreateNode("stranger");
  pool_->Despawn(&stranger);
  EXPECT_TRUE(stranger.activeSelf());
  scene().DestroyImmediate(c);  // someone destroyed a clone: the pool forgets it
  EXPECT_EQ(pool_->spawnedCount(), 2u);
}

// Logs the clones as they are put away.
struct PutAwayLog : plat::Component {
  // Shared by the loggers on all clones, so it records the order across them. It also collects
  // plain despawns, which is why it is cleared before the timed ones are checked.
  static inline std::vector<plat::Node*> log;
  void OnDisable() override { log.push_back(&node()); }
};

TEST_F(SpawnPoolTest, HandsOutTheFirstRestingCloneAndPutsTimedOnesAwayInOrder) {
  const glm::quat none(1, 0, 0, 0);
  std::vector<plat::Node*> clones;
  for (int i = 0; i < 4; ++i) clones.push_back(pool_->Spawn({0, 0, 0}, none));
  std::vector<plat::Node*>& log = PutAwayLog::log;
  for (plat::Node* c : clones) c->AddComponent<PutAwayLog>();

  // Put back out of order, handed out again in the order they were made.
  pool_->Despawn(clones[3]);
  pool_->Despawn(clones[1]);
  // Clone 3 was put back first, yet clone 1 comes out first: creation order decides, unlike the
  // first-in, first-out queue of PoolManager.
  EXPECT_EQ(pool_->Spawn({0, 0, 0}, none), clones[1]);
  EXPECT_EQ(pool_->Spawn({0, 0, 0}, none), clones[3]);

  // Timers asked for in another order run out in the same frame: put away in creation order.
  log.clear();
  pool_->Despawn(clones[2], 0.2f);
  pool_->Despawn(clones[0], 0.2f);
  Run(0.25);
  EXPECT_EQ(log, (std::vector<plat::Node*>{clones[0], clones[2]}));

  // A clone put back at once while its timer still ran, then handed out
  // again with a longer one: the old timer no longer counts.
  plat::Node* again = pool_->Spawn({0, 0, 0}, none);
  // Clones 0 and 2 are resting at this point, and 0 was made earlier.
  ASSERT_EQ(again, clones[0]);
  pool_->Despawn(again, 0.2f);
  pool_->Despawn(again);
  ASSERT_EQ(pool_->Spawn({0, 0, 0}, none), again);
  pool_->Despawn(again, 0.5f);
  // After 0.3 s the cancelled 0.2 s timer would have fired, but the new 0.5 s one has not. The
  // next 0.3 s brings the total to 0.6 s and ends it.
  Run(0.3);
  EXPECT_TRUE(again->activeSelf());
  Run(0.3);
  EXPECT_FALSE(again->activeSelf());

  // A resting clone destroyed by someone else is never handed out.
  scene().DestroyImmediate(clones[2]);
  plat::Node* next = pool_->Spawn({0, 0, 0}, none);
  EXPECT_EQ(next, clones[0]);
  EXPECT_NE(pool_->Spawn({0, 0, 0}, none), nullptr);  // grown: none rests
  // Clones 0, 1 and 3 plus the newly built one are out; the destroyed clone 2 is in neither count.
  EXPECT_EQ(pool_->spawnedCount(), 4u);
  EXPECT_EQ(pool_->availableCount(), 0u);
}

}  // namespace
