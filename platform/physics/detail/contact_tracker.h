#pragma once
// Internal: turns each step's raw overlaps and touches into enter/exit events
// by comparing them with what was reported before. Colliders are named by
// their slot index in the world; the world checks generations at delivery.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/collision.h"

namespace plat::detail {

using PairKey = std::uint64_t;

inline PairKey MakePairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (PairKey(a) << 32) | b : (PairKey(b) << 32) | a;
}
inline std::uint32_t KeyLow(PairKey k) { return static_cast<std::uint32_t>(k >> 32); }
inline std::uint32_t KeyHigh(PairKey k) { return static_cast<std::uint32_t>(k & 0xFFFFFFFFu); }

// A solid contact between two objects, seen from the key's low side.
struct TouchRecord {
  PairKey key = 0;                // the two objects' main colliders
  std::uint32_t touchedLow = 0;   // collider actually touched on the low side
  std::uint32_t touchedHigh = 0;
  std::uint32_t touchedLowGen = 0, touchedHighGen = 0;
  glm::vec3 velocityLow{0.f}, velocityHigh{0.f};
  ContactPoint points[Collision::kMaxContacts];  // normals point towards the low side
  int pointCount = 0;
};

enum class EventKind : std::uint8_t { TriggerExit, TriggerEnter, TriggerPass, CollisionEnter };

struct ContactEvent {
  EventKind kind = EventKind::TriggerEnter;
  PairKey key = 0;
  std::uint32_t genLow = 0, genHigh = 0;
  int touch = -1;  // index into touches() for CollisionEnter
};

class ContactTracker {
 public:
  void BeginStep();
  void AddOverlap(PairKey key) { overlaps_.push_back(key); }
  void AddCrossing(PairKey key) { crossings_.push_back(key); }
  TouchRecord& AddTouch() { return touches_.emplace_back(); }

  // Compares the step with what was delivered: exits of pairs no longer
  // overlapping, enters of new overlaps, passes (enter then exit) of triggers
  // crossed within the step, and collision enters of new touches.
  // `generations` is indexed by collider slot.
  void Diff(const std::vector<std::uint32_t>& generations);
  const std::vector<ContactEvent>& events() const { return events_; }
  const std::vector<TouchRecord>& touches() const { return touches_; }

  // Which sides of a pair have heard OnTriggerEnter and not yet OnTriggerExit.
  // It changes as events go out, so a collider removed in the middle of
  // delivery sends exits exactly to the sides that had their enter.
  static constexpr std::uint8_t kLowSide = 1, kHighSide = 2;
  struct Entered {
    PairKey key = 0;
    std::uint8_t sides = 0;
  };
  // The entry for `key`, added with no side when new.
  Entered& Enter(PairKey key);
  // Null when the pair is not entered.
  Entered* Find(PairKey key);
  void Erase(PairKey key);
  // Removes and returns every entered pair naming `slot`.
  void TakeEnteredWith(std::uint32_t slot, std::vector<Entered>& out);
  // Drops the touches naming `slot`, so a new collider in that slot starts fresh.
  void ForgetTouchesWith(std::uint32_t slot);

  int enteredCount() const { return static_cast<int>(entered_.size()); }
  int touchingCount() const { return static_cast<int>(previousTouches_.size()); }

 private:
  std::vector<PairKey> overlaps_;
  std::vector<PairKey> crossings_;
  std::vector<TouchRecord> touches_;
  std::vector<Entered> entered_;          // sorted by key
  std::size_t lastFound_ = 0;             // where Find last found a key (checked before use)
  std::vector<PairKey> previousTouches_;  // sorted
  std::vector<PairKey> scratch_;
  std::vector<ContactEvent> events_;
};

}  // namespace plat::detail
