/*
 * Checks the order and wrap-around of a level collection, and the change event of an integer data
 * value. Neither needs a running engine, so these are plain tests without a fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/publisher/int_data_value.h"
#include "platform/publisher/level_collection.h"

namespace {

using plat::LevelCollection;
using plat::LevelDescription;
using plat::LevelDescriptionPtr;

// Fills the caller's vector with the same shared pointers the collection gets, so tests can
// compare results by identity.
LevelCollection Three(std::vector<LevelDescriptionPtr>& levels) {
  LevelCollection c("All");
  for (const char* n : {"L1", "L2", "L3"}) {
    levels.push_back(std::make_shared<LevelDescription>(n, "scene"));
    c.Add(levels.back());
  }
  return c;
}

TEST(LevelCollection, IndexAndNextWrapAround) {
  std::vector<LevelDescriptionPtr> levels;
  const LevelCollection c = Three(levels);
  struct Case {
    int level, index, next;
  } cases[] = {{0, 0, 1}, {1, 1, 2}, {2, 2, 0}};
  for (const Case& k : cases) {
    // A value no lookup should give, so an index left unwritten shows up.
    int index = -5;
    EXPECT_TRUE(c.TryGetLevelIndex(levels[k.level].get(), index));
    EXPECT_EQ(index, k.index);
    LevelDescriptionPtr next;
    EXPECT_TRUE(c.TryGetNextLevel(levels[k.level].get(), next));
    EXPECT_EQ(next, levels[k.next]) << "after level " << k.level;
  }
}

TEST(LevelCollection, AbsentLevelIsMinusOneAndNoNext) {
  std::vector<LevelDescriptionPtr> levels;
  const LevelCollection c = Three(levels);
  // Levels are matched by address, not by content.
  LevelDescription lookalike("L1", "scene");  // same data, another level
  int index = 7;
  EXPECT_FALSE(c.TryGetLevelIndex(&lookalike, index));
  EXPECT_EQ(index, -1);
  // Starts non-null to prove that a failed search resets it.
  LevelDescriptionPtr next = levels[0];
  EXPECT_FALSE(c.TryGetNextLevel(&lookalike, next));
  EXPECT_EQ(next, nullptr);
  EXPECT_FALSE(c.TryGetLevelIndex(nullptr, index));
  EXPECT_FALSE(LevelCollection().TryGetNextLevel(levels[0].get(), next));
}

TEST(IntDataValue, SetAndAddRaiseOnlyOnChange) {
  plat::IntDataValue money("Money", 10);
  std::vector<std::pair<int, int>> changes;
  money.OnValueChanged.Subscribe(&changes, [&](int now, int before) { changes.push_back({now, before}); });
  // 10 + 100 raises (110, 10). The next two calls leave 110 as it is and raise nothing; -3 then
  // raises (-3, 110).
  money.AddValue(100);
  money.SetValue(110);  // unchanged
  money.AddValue(0);
  money.SetValue(-3);
  EXPECT_EQ(money.Value(), -3);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{110, 10}, {-3, 110}}));
  money.OnValueChanged.Clear();
}

}  // namespace
