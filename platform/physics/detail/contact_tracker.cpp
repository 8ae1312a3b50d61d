/*
 * Merges a step's sorted pair lists with two memories kept between steps and writes out the
 * differences as events. A step runs BeginStep, then the Add calls, then Diff, whose results stay
 * readable until the next BeginStep. Diff only reads entered_, which changes through Enter, Erase,
 * TakeEnteredWith and the entries handed out, but it replaces previousTouches_ itself. Both
 * memories must stay sorted by key without duplicates, since the merges and the binary searches
 * depend on it.
 */
#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>

namespace plat::detail {
namespace {

void SortUnique(std::vector<PairKey>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

bool KeyLess(const ContactTracker::Entered& e, PairKey k) { return e.key < k; }

bool Names(PairKey k, std::uint32_t slot) { return KeyLow(k) == slot || KeyHigh(k) == slot; }

}  // namespace

void ContactTracker::BeginStep() {
  overlaps_.clear();
  crossings_.clear();
  touches_.clear();
  events_.clear();
}

void ContactTracker::Diff(const std::vector<std::uint32_t>& generations) {
  SortUnique(overlaps_);
  SortUnique(crossings_);
  // std::sort, not stable_sort: the stable one takes a temporary buffer every step.
  std::sort(touches_.begin(), touches_.end(), [](const TouchRecord& a, const TouchRecord& b) {
    if (a.key != b.key) return a.key < b.key;
    // The tie-break decides which record survives the unique below, as that keeps the first of
    // each key. Of touches (5, 9) and (3, 12) under one key, (3, 12) stays.
    if (a.touchedLow != b.touchedLow) return a.touchedLow < b.touchedLow;
    return a.touchedHigh < b.touchedHigh;
  });
  touches_.erase(std::unique(touches_.begin(), touches_.end(),
                             [](const TouchRecord& a, const TouchRecord& b) { return a.key == b.key; }),
                 touches_.end());

  auto push = [&](EventKind kind, PairKey key, int touch) {
    ContactEvent e;
    e.kind = kind;
    e.key = key;
    // Not bounds-checked: the array must cover every slot named this step and every slot still
    // held in entered_ or the touches.
    e.genLow = generations[KeyLow(key)];
    e.genHigh = generations[KeyHigh(key)];
    e.touch = touch;
    events_.push_back(e);
  };
  // Every list here is sorted by key with no key twice, so each question of
  // one list about another is answered by walking both once, in order.
  std::size_t j = 0;
  // With A and B entered and B and C overlapping now, this loop reports the exit of A, the next
  // one the enter of C, and B stays silent.
  for (const Entered& e : entered_) {
    while (j < overlaps_.size() && overlaps_[j] < e.key) ++j;
    if (j == overlaps_.size() || overlaps_[j] != e.key) push(EventKind::TriggerExit, e.key, -1);
  }
  std::size_t i = 0;
  for (PairKey k : overlaps_) {
    while (i < entered_.size() && entered_[i].key < k) ++i;
    if (i == entered_.size() || entered_[i].key != k) push(EventKind::TriggerEnter, k, -1);
  }
  i = j = 0;
  for (PairKey k : crossings_) {
    while (j < overlaps_.size() && overlaps_[j] < k) ++j;
    while (i < entered_.size() && entered_[i].key < k) ++i;
    const bool overlapping = j < overlaps_.size() && overlaps_[j] == k;
    const bool entered = i < entered_.size() && entered_[i].key == k;
    // An overlapping pair is either inside already or got its enter above, and an entered pair
    // that stopped overlapping got its exit, so a pass would report either twice.
    if (!overlapping && !entered) push(EventKind::TriggerPass, k, -1);
  }

  scratch_.clear();
  j = 0;
  for (std::size_t t = 0; t < touches_.size(); ++t) {
    const PairKey k = touches_[t].key;
    // Continuing touches are saved too, otherwise they would be reported as new on the next step.
    scratch_.push_back(k);
    while (j < previousTouches_.size() && previousTouches_[j] < k) ++j;
    if (j == previousTouches_.size() || previousTouches_[j] != k)
      push(EventKind::CollisionEnter, k, static_cast<int>(t));
  }
  // Swapping keeps both buffers' capacity for later steps. Touches that ended simply drop out,
  // with no event.
  previousTouches_.swap(scratch_);
}

// The reference points into a vector, so a later insertion or removal can invalidate it.
ContactTracker::Entered& ContactTracker::Enter(PairKey key) {
  if (Entered* e = Find(key)) return *e;
  auto it = std::lower_bound(entered_.begin(), entered_.end(), key, KeyLess);
  it = entered_.insert(it, Entered{key, 0});
  lastFound_ = static_cast<std::size_t>(it - entered_.begin());
  return *it;
}

ContactTracker::Entered* ContactTracker::Find(PairKey key) {
  // Delivery asks for the same pair several times in a row; no key is
  // entered twice, so an entry holding the key is the one.
  if (lastFound_ < entered_.size() && entered_[lastFound_].key == key) return &entered_[lastFound_];
  auto it = std::lower_bound(entered_.begin(), entered_.end(), key, KeyLess);
  if (it == entered_.end() || it->key != key) return nullptr;
  lastFound_ = static_cast<std::size_t>(it - entered_.begin());
  return &*it;
}

void ContactTracker::Erase(PairKey key) {
  // lastFound_ may now index the following entry or the end; Find checks both the bound and the
  // key before using it.
  if (Entered* e = Find(key)) entered_.erase(entered_.begin() + (e - entered_.data()));
}

void ContactTracker::TakeEnteredWith(std::uint32_t slot, std::vector<Entered>& out) {
  // Appends in key order without clearing `out`.
  for (const Entered& e : entered_)
    if (Names(e.key, slot)) out.push_back(e);
  std::erase_if(entered_, [slot](const Entered& e) { return Names(e.key, slot); });
}

void ContactTracker::ForgetTouchesWith(std::uint32_t slot) {
  // Removal keeps the remaining keys in order, as Diff's walk needs.
  std::erase_if(previousTouches_, [slot](PairKey k) { return Names(k, slot); });
}

}  // namespace plat::detail
