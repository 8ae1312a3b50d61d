#pragma once
// Internal: the leaves of a bounding-volume tree laid out along one axis, for a burst
// of box queries while the tree stands still (the step's riding triggers
// asking the broadphase's moving objects). Walking the tree from its root for
// each query costs about as much as the tree is large; here a query costs a
// binary search and the leaves near the box. A query finds exactly the leaves
// whose boxes meet the box, by the same test the tree walk ends in, though in
// the axis's order rather than the tree's: only for callers that count what they find.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat::detail {

class SortedLeaves {
 public:
  // Clear, then Add the leaves, then Sort before the first query.
  void Clear() {
    added_.clear();
    entries_.clear();
    odd_.clear();
    reach_.clear();
  }
  void Add(const btDbvtNode* leaf) { added_.push_back(leaf); }
  void Sort() {
    // Along the axis the boxes spread farthest, so a query meets fewest.
    btScalar low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const btDbvtNode* n : added_)
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], n->volume.Mins()[a]);
        high[a] = std::max(high[a], n->volume.Maxs()[a]);
      }
    axis_ = 0;
    for (int a = 1; a < 3; ++a)
      if (high[a] - low[a] > high[axis_] - low[axis_]) axis_ = a;
    for (const btDbvtNode* n : added_) {
      const btScalar lo = n->volume.Mins()[axis_], hi = n->volume.Maxs()[axis_];
      // A box with no order along the axis cannot be sorted.
      if (std::isnan(lo) || std::isnan(hi))
        odd_.push_back(n);
      else
        entries_.push_back({lo, hi, n});
    }
    // One box far wider than the rest would hold the search back to where it
    // starts: such boxes are tested at every query instead.
    if (entries_.size() > kFewEnough) {
      widths_.clear();
      for (const Entry& e : entries_) widths_.push_back(e.hi - e.lo);
      const auto middle = widths_.begin() + static_cast<std::ptrdiff_t>(widths_.size() / 2);
      std::nth_element(widths_.begin(), middle, widths_.end());
      const btScalar wide = *middle * kWideAgainstMedian;
      for (const Entry& e : entries_)
        if (!(e.hi - e.lo <= wide)) odd_.push_back(e.leaf);
      std::erase_if(entries_, [wide](const Entry& e) { return !(e.hi - e.lo <= wide); });
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.lo < b.lo; });
    // The farthest right end so far: every leaf reaching past a given x sits
    // at or after the first entry whose running end reaches past it.
    btScalar far = -INFINITY;
    reach_.clear();
    for (const Entry& e : entries_) {
      far = std::max(far, e.hi);
      reach_.push_back(far);
    }
  }

  // Calls `take(leaf)` for each kept leaf whose box meets `box`.
  template <class Take>
  void ForEachMeeting(const btDbvtVolume& box, Take take) const {
    const btScalar lo = box.Mins()[axis_], hi = box.Maxs()[axis_];
    if (std::isnan(lo) || std::isnan(hi)) {
      // No order to search by: every leaf is put to the test.
      for (const Entry& e : entries_)
        if (Intersect(e.leaf->volume, box)) take(e.leaf);
    } else {
      auto i = static_cast<std::size_t>(
          std::partition_point(reach_.begin(), reach_.end(), [lo](btScalar r) { return r < lo; }) - reach_.begin());
      for (; i < entries_.size() && entries_[i].lo <= hi; ++i)
        if (Intersect(entries_[i].leaf->volume, box)) take(entries_[i].leaf);
    }
    for (const btDbvtNode* n : odd_)
      if (Intersect(n->volume, box)) take(n);
  }

 private:
  struct Entry {
    btScalar lo, hi;  // the box's extent along the axis
    const btDbvtNode* leaf;
  };
  std::vector<const btDbvtNode*> added_;
  int axis_ = 0;
  std::vector<Entry> entries_;  // by lo
  std::vector<btScalar> reach_;  // reach_[i]: the largest hi of entries_[0..i]
  std::vector<const btDbvtNode*> odd_;  // tested at every query: no order, or too wide
  std::vector<btScalar> widths_;
  static constexpr std::size_t kFewEnough = 8;  // below this the median means little
  static constexpr btScalar kWideAgainstMedian = 4;
};

}  // namespace plat::detail
