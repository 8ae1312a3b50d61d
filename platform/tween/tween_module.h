#pragma once
// TweenModule: owns every tween of one engine and steps them once per frame,
// after routines and before LateUpdate. The first tween made on an engine adds
// the module, so nothing needs setting up.
//
// Timing: a tween first advances in the next StepTweens call after it is made,
// by that call's delta. One made in Update (or before the first frame) therefore
// moves in the same frame; one made while tweens are being stepped (in a
// completion callback or a setter) waits for the next frame.
//
// Storage: records live in reused slots and are never moved, so callbacks may
// make or kill tweens (their own included) while others are being stepped.
// Stepping warm tweens allocates nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

namespace plat {

class TweenModule final : public EngineModule {
 public:
  TweenModule() = default;
  ~TweenModule() override;
  TweenModule(const TweenModule&) = delete;
  TweenModule& operator=(const TweenModule&) = delete;

  // The current engine's module, added on first use.
  static TweenModule& Get();
  // The current engine's module, or null when there is no engine or no tween was ever made.
  static TweenModule* Find();

  void StepTweens(const TimeState& time) override;

  // A fresh live record of `kind`, bound to `owner` when given.
  TweenRecord& Create(TweenKind kind, Node* owner, float durationOrSpeed);
  static Tween HandleOf(const TweenRecord& record) { return Tween(record.index + 1, record.generation); }
  // The live record behind a handle, or null.
  TweenRecord* Lookup(const Tween& handle);

  void Kill(TweenRecord& record, bool complete);
  // Each returns how many tweens it killed. Tweens made by the callbacks of a
  // completing kill survive it.
  int KillNode(const Node& node, bool complete);
  int KillId(std::string_view id, bool complete);
  int KillAll(bool complete);

  // Live tweens; those whose node has gone since the last step are dropped first.
  int CountActive();
  // Slots held, live or free: stays put while warm tweens are stepped.
  std::size_t slotCount() const { return records_.size(); }

 private:
  template <typename Match>
  int KillMatching(bool complete, Match match);
  bool NodeGone(const TweenRecord& record) const;
  void Advance(TweenRecord& record, double dt);
  void Begin(TweenRecord& record);
  void ApplyAt(TweenRecord& record, double position);
  void Finish(TweenRecord& record);
  float Eased(const TweenRecord& record, float linear) const;
  void MarkDead(TweenRecord& record);
  bool Busy() const { return stepping_ || callDepth_ > 0; }
  void ReleaseDead();

  std::vector<std::unique_ptr<TweenRecord>> records_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // live and dead-unreleased slots, in creation order
  std::uint64_t nextSerial_ = 1;
  std::uint64_t stepSerial_ = 0;  // tweens with this serial or later were made during the step
  int activeCount_ = 0;
  int callDepth_ = 0;
  bool stepping_ = false;
  bool deadPending_ = false;
};

}  // namespace plat
