// The leaves sorted along an axis must give every box query exactly the leaves
// a walk of the tree gives it, whatever the tree has been through.
#include "platform/physics/detail/sorted_leaves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/physics/detail/tree_leaves.h"

namespace physicstest {
namespace {

using plat::detail::SortedLeaves;

std::vector<const btDbvtNode*> TreeWalk(const btDbvt& tree, const btDbvtVolume& box) {
  std::vector<const btDbvtNode*> out, stack;
  plat::detail::ForEachLeafMeeting(tree.m_root, box, stack, [&](const btDbvtNode* n) { out.push_back(n); });
  std::sort(out.begin(), out.end());
  return out;
}

// The tree's leaves that `keep` accepts, added and sorted.
template <class Keep>
void SortLeavesOf(const btDbvt& tree, SortedLeaves& leaves, Keep keep) {
  leaves.Clear();
  std::vector<const btDbvtNode*> stack;
  if (tree.m_root) stack.push_back(tree.m_root);
  while (!stack.empty()) {
    const btDbvtNode* n = stack.back();
    stack.pop_back();
    if (n->isinternal()) {
      stack.push_back(n->childs[0]);
      stack.push_back(n->childs[1]);
    } else if (keep(n)) {
      leaves.Add(n);
    }
  }
}

std::vector<const btDbvtNode*> Sorted(const SortedLeaves& leaves, const btDbvtVolume& box) {
  std::vector<const btDbvtNode*> out;
  leaves.ForEachMeeting(box, [&](const btDbvtNode* n) { out.push_back(n); });
  std::sort(out.begin(), out.end());
  return out;
}

struct Layout {
  const char* name;
  int leaves;
  float spreadX, spreadY, spreadZ;  // where the leaves' centres lie
  float smallest, largest;          // the leaves' half sizes
  int wide;                         // leaves as wide as the whole layout
  int moves;                        // leaves moved about after the build
};

TEST(SortedLeavesTest, FindsExactlyWhatTheTreeWalkFinds) {
  const Layout layouts[] = {
      {"empty", 0, 1, 1, 1, 0.1f, 0.1f, 0, 0},
      {"one", 1, 1, 1, 1, 0.2f, 0.2f, 0, 0},
      {"fewer than the median needs", 5, 4, 1, 4, 0.05f, 0.6f, 1, 3},
      {"balls along z", 150, 3.5f, 0.f, 6.f, 0.15f, 0.15f, 0, 400},
      {"balls along x", 150, 6.f, 0.f, 1.f, 0.15f, 0.15f, 0, 400},
      {"stacked in y", 80, 0.5f, 8.f, 0.5f, 0.1f, 0.4f, 0, 100},
      {"mixed sizes and floors", 200, 5.f, 2.f, 5.f, 0.f, 1.5f, 4, 300},
      {"all on one spot", 40, 0.f, 0.f, 0.f, 0.3f, 0.3f, 0, 0},
  };
  std::mt19937 rng(19);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    btDbvt tree;
    std::uniform_real_distribution<float> x(-layout.spreadX, layout.spreadX), y(-layout.spreadY, layout.spreadY),
        z(-layout.spreadZ, layout.spreadZ), half(layout.smallest, layout.largest);
    const auto randomBox = [&] {
      const btVector3 c(x(rng), y(rng), z(rng));
      const btVector3 h(half(rng), half(rng), half(rng));
      return btDbvtVolume::FromMM(c - h, c + h);
    };
    std::vector<btDbvtNode*> nodes;
    for (int i = 0; i < layout.leaves; ++i) nodes.push_back(tree.insert(randomBox(), nullptr));
    for (int i = 0; i < layout.wide; ++i) {
      const btVector3 reach(layout.spreadX + 1, 0.05f, layout.spreadZ + 1);
      nodes.push_back(tree.insert(btDbvtVolume::FromMM(-reach, reach), nullptr));
    }
    // Moves as the broadphase makes them: a box that leaves its filed one is
    // filed again with a margin, which leaves the inner boxes loose.
    for (int m = 0; m < layout.moves; ++m) {
      btDbvtVolume box = randomBox();
      tree.update(nodes[static_cast<std::size_t>(m) % nodes.size()], box, btVector3(0.1f, 0.f, 0.1f), 0.05f);
    }
    SortedLeaves leaves;
    SortLeavesOf(tree, leaves, [](const btDbvtNode*) { return true; });
    leaves.Sort();
    std::uniform_real_distribution<float> query(0.f, layout.largest * 4 + 0.5f);
    int met = 0;
    for (int q = 0; q < 400; ++q) {
      const btVector3 c(x(rng) * 1.2f, y(rng) * 1.2f, z(rng) * 1.2f);
      const btVector3 h(query(rng), query(rng), query(rng));
      const btDbvtVolume box = btDbvtVolume::FromMM(c - h, c + h);
      const std::vector<const btDbvtNode*> expected = TreeWalk(tree, box);
      ASSERT_EQ(Sorted(leaves, box), expected) << "query " << q;
      met += static_cast<int>(expected.size());
    }
    if (layout.leaves > 1) {
      EXPECT_GT(met, 0);  // the queries did meet leaves
    }
  }
}

// Only the leaves kept are found. A leaf or a query box with no order along the
// axis (a NaN corner) can be neither sorted nor searched for: the leaves meet
// it as the box test says, with no sort over a NaN key.
TEST(SortedLeavesTest, KeepsOnlyWhatItIsToldAndSearchesAllForABoxWithNoOrder) {
  btDbvt tree;
  std::vector<btDbvtNode*> nodes;
  for (int i = 0; i < 20; ++i) {
    const btVector3 c(0.f, 0.f, static_cast<float>(i));
    nodes.push_back(tree.insert(btDbvtVolume::FromMM(c - btVector3(0.2f, 0.2f, 0.2f), c + btVector3(0.2f, 0.2f, 0.2f)),
                                reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1))));
  }
  SortedLeaves leaves;
  const auto even = [](const btDbvtNode* n) { return reinterpret_cast<std::intptr_t>(n->data) % 2 == 0; };
  SortLeavesOf(tree, leaves, even);
  leaves.Sort();
  const btDbvtVolume all = btDbvtVolume::FromMM(btVector3(-1, -1, -1), btVector3(1, 1, 30));
  std::vector<const btDbvtNode*> found = Sorted(leaves, all);
  ASSERT_EQ(found.size(), 10u);
  for (const btDbvtNode* n : found) EXPECT_EQ(reinterpret_cast<std::intptr_t>(n->data) % 2, 0);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A leaf with no order along any axis is put to the test at every query.
  btDbvtNode unordered{};
  unordered.volume = btDbvtVolume::FromMM(btVector3(nan, nan, nan), btVector3(nan, nan, nan));
  SortLeavesOf(tree, leaves, even);
  leaves.Add(&unordered);
  leaves.Sort();
  if (Intersect(unordered.volume, all)) found.insert(std::lower_bound(found.begin(), found.end(), &unordered), &unordered);
  EXPECT_EQ(Sorted(leaves, all), found);

  const btDbvtVolume noOrder = btDbvtVolume::FromMM(btVector3(-1, -1, nan), btVector3(1, 1, 30));
  std::vector<const btDbvtNode*> expected;
  for (const btDbvtNode* n : found)
    if (Intersect(n->volume, noOrder)) expected.push_back(n);
  EXPECT_EQ(Sorted(leaves, noOrder), expected);
}

}  // namespace
}  // namespace physicstest
