#pragma once
// Holds the running routines and resumes them at their place in the frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine.h"

namespace plat {

struct TimeState;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts the routine on `owner` and runs it up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t count() const;

  // Engine side.
  void ResumeFrameWaits(const TimeState& time);  // next frame, seconds, conditions, children
  void ResumeFixedStepWaits();
  void Clear();

  // Used by Routine::await_suspend for nested routines.
  bool StartChild(Routine::Handle parent, Routine child);

 private:
  struct Entry {
    std::uint64_t id;
    Component* owner;
    Routine::Handle handle;
    std::uint64_t parentId;  // a routine waiting on this one, or 0
    bool stopped;
    bool running;
  };
  Entry* FindEntry(std::uint64_t id);
  const Entry* FindEntry(std::uint64_t id) const;
  Entry* FindByHandle(Routine::Handle h);
  // Runs one step; returns true when the routine has finished.
  bool Step(Entry& e);
  bool Ready(const Entry& e, const TimeState& time, bool fixedStep) const;
  void Resume(bool fixedStep, const TimeState* time);
  void Compact();
  void MarkStopped(std::uint64_t id);
  void ArmWait(Routine::Handle h);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 0;
  std::uint64_t currentId_ = 0;
  int depth_ = 0;
  const TimeState* lastTime_ = nullptr;

  friend struct WaitForSeconds;
  friend struct WaitForSecondsRealtime;
};

}  // namespace plat
