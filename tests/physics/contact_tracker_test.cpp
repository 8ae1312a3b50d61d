// The step's events from its overlaps, crossings and touches must be exactly
// those of the plain rule, in the same order, whatever went before: checked
// step by step over random runs against the rule written out plainly here.
#include "platform/physics/detail/contact_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace physicstest {
namespace {

using namespace plat::detail;

// The rule, plainly: exits of entered pairs no longer overlapping, enters of
// new overlaps, passes of crossings neither overlapping nor entered, and
// collision enters of touches not touching the step before.
struct PlainTracker {
  std::set<PairKey> entered, touching;

  std::vector<ContactEvent> Diff(const std::vector<PairKey>& overlapsIn, const std::vector<PairKey>& crossingsIn,
                                 const std::vector<PairKey>& touchesIn, const std::vector<std::uint32_t>& generations) {
    const std::set<PairKey> overlaps(overlapsIn.begin(), overlapsIn.end());
    const std::set<PairKey> crossings(crossingsIn.begin(), crossingsIn.end());
    const std::set<PairKey> touches(touchesIn.begin(), touchesIn.end());
    std::vector<ContactEvent> out;
    const auto push = [&](EventKind kind, PairKey key, int touch) {
      out.push_back({kind, key, generations[KeyLow(key)], generations[KeyHigh(key)], touch});
    };
    for (PairKey k : entered)
      if (!overlaps.count(k)) push(EventKind::TriggerExit, k, -1);
    for (PairKey k : overlaps)
      if (!entered.count(k)) push(EventKind::TriggerEnter, k, -1);
    for (PairKey k : crossings)
      if (!overlaps.count(k) && !entered.count(k)) push(EventKind::TriggerPass, k, -1);
    int index = 0;
    for (PairKey k : touches) {
      if (!touching.count(k)) push(EventKind::CollisionEnter, k, index);
      ++index;
    }
    touching = touches;
    return out;
  }
};

TEST(ContactTrackerTest, EventsFollowThePlainRuleStepByStep) {
  struct Run {
    std::uint32_t slots;  // colliders the pairs are drawn from
    int perStep;          // overlaps, crossings and touches drawn each step
  };
  const Run runs[] = {{2, 1}, {4, 3}, {12, 10}, {40, 60}, {300, 200}};
  std::mt19937 rng(1919);
  for (const Run& run : runs) {
    SCOPED_TRACE(run.slots);
    std::vector<std::uint32_t> generations(run.slots);
    for (std::uint32_t& g : generations) g = static_cast<std::uint32_t>(rng() % 5 + 1);
    std::uniform_int_distribution<std::uint32_t> slot(0, run.slots - 1);
    std::uniform_int_distribution<int> count(0, run.perStep);
    const auto pair = [&] {
      std::uint32_t a = slot(rng), b = slot(rng);
      if (a == b) b = (a + 1) % run.slots;
      return MakePairKey(a, b);
    };
    ContactTracker tracker;
    PlainTracker plain;
    std::vector<PairKey> keep;  // pairs that go on overlapping from step to step
    for (int step = 0; step < 200; ++step) {
      tracker.BeginStep();
      std::vector<PairKey> overlaps, crossings, touches;
      // Most of a step's overlaps went on from the step before, some come twice.
      std::erase_if(keep, [&](PairKey) { return rng() % 4 == 0; });
      for (int i = count(rng); i > 0; --i) keep.push_back(pair());
      for (PairKey k : keep) overlaps.push_back(k);
      if (!keep.empty()) overlaps.push_back(keep[rng() % keep.size()]);
      std::shuffle(overlaps.begin(), overlaps.end(), rng);
      for (int i = count(rng); i > 0; --i) crossings.push_back(rng() % 3 == 0 && !keep.empty() ? keep[0] : pair());
      for (int i = count(rng); i > 0; --i) touches.push_back(rng() % 2 == 0 && !keep.empty() ? keep.back() : pair());
      for (PairKey k : overlaps) tracker.AddOverlap(k);
      for (PairKey k : crossings) tracker.AddCrossing(k);
      for (PairKey k : touches) {
        TouchRecord& t = tracker.AddTouch();
        t.key = k;
        t.touchedLow = KeyLow(k);
        t.touchedHigh = KeyHigh(k);
      }
      tracker.Diff(generations);
      const std::vector<ContactEvent> expected = plain.Diff(overlaps, crossings, touches, generations);
      const std::vector<ContactEvent>& got = tracker.events();
      ASSERT_EQ(got.size(), expected.size()) << "step " << step;
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << "step " << step << " event " << i;
        EXPECT_EQ(got[i].key, expected[i].key) << "step " << step << " event " << i;
        EXPECT_EQ(got[i].genLow, expected[i].genLow);
        EXPECT_EQ(got[i].genHigh, expected[i].genHigh);
        EXPECT_EQ(got[i].touch, expected[i].touch);
        if (got[i].kind == EventKind::CollisionEnter) {
          EXPECT_EQ(tracker.touches()[static_cast<std::size_t>(got[i].touch)].key, got[i].key);
        }
      }
      // Delivery as the world makes it: an enter enters the pair, an exit
      // leaves it; a pass does both.
      for (const ContactEvent& e : got) {
        if (e.kind == EventKind::TriggerEnter) {
          tracker.Enter(e.key).sides = ContactTracker::kLowSide | ContactTracker::kHighSide;
          plain.entered.insert(e.key);
        } else if (e.kind == EventKind::TriggerExit) {
          tracker.Erase(e.key);
          plain.entered.erase(e.key);
        }
      }
      // Now and then a collider goes, with its pairs.
      if (rng() % 10 == 0) {
        const std::uint32_t gone = slot(rng);
        std::vector<ContactTracker::Entered> taken;
        tracker.TakeEnteredWith(gone, taken);
        tracker.ForgetTouchesWith(gone);
        std::erase_if(plain.entered, [gone](PairKey k) { return KeyLow(k) == gone || KeyHigh(k) == gone; });
        std::erase_if(plain.touching, [gone](PairKey k) { return KeyLow(k) == gone || KeyHigh(k) == gone; });
        std::erase_if(keep, [gone](PairKey k) { return KeyLow(k) == gone || KeyHigh(k) == gone; });
      }
      ASSERT_EQ(static_cast<std::size_t>(tracker.enteredCount()), plain.entered.size());
    }
  }
}

}  // namespace
}  // namespace physicstest
