/*
 * Keeps coroutine routines in a list of entries and resumes each one when the wait stored in its
 * promise is over. Starting a routine appends an entry and runs it at once to its first wait;
 * later passes ask whether each wait has ended and step those that are ready. Awaiting a nested
 * routine adds a child entry linked to its parent by id. Stopping only marks entries and destroys
 * suspended frames, while erasing waits until no step or pass is active.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/engine.h"

namespace plat {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // A running coroutine is not suspended, and destroying it then would be undefined behaviour, so
  // its frame is passed over.
  for (auto& e : entries_)
    if (e->handle && !e->running) {
      e->handle.destroy();
      e->handle = {};
    }
  entries_.clear();
}

// Ids only grow and entries are appended and erased in place, so the list is
// sorted by id: every resumption looks itself up, and a scan would make a
// frame's cost grow with the square of the routines running.
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, std::uint64_t key) { return e->id < key; });
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}
RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
  return const_cast<Entry*>(std::as_const(*this).FindEntry(id));
}
RoutineScheduler::Entry* RoutineScheduler::FindByHandle(Routine::Handle h) {
  for (auto& e : entries_)
    if (e->handle == h) return e.get();
  return nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  // The entry takes over the coroutine frame. Ids start at 1, which leaves parentId 0 free to mean
  // "no parent".
  auto entry = std::make_unique<Entry>(Entry{++nextId_, owner, routine.Release(), 0, false, false});
  Entry* e = entry.get();
  const std::uint64_t id = e->id;
  entries_.push_back(std::move(entry));
  if (Step(*e)) {
    Compact();
    return RoutineHandle{id};
  }
  return RoutineHandle{id};
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine child) {
  Entry* p = FindByHandle(parent);
  // Returning false here lets the parent go on as if there were nothing to wait for.
  if (!p || !child.valid()) return false;
  // The child inherits the parent's owner, so StopAll on that component reaches both.
  auto entry = std::make_unique<Entry>(Entry{++nextId_, p->owner, child.Release(), p->id, false, false});
  Entry* c = entry.get();
  entries_.push_back(std::move(entry));
  if (Step(*c)) return false;  // finished at once: the parent carries on without waiting
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = c->id;
  return true;
}

// A false result resumes the awaiting coroutine immediately; true leaves it suspended until the
// child has ended.
bool Routine::await_suspend(Handle parent) {
  return Engine::Current().routines().StartChild(parent, std::move(*this));
}

// Stores an absolute deadline: at time 10 with seconds 2.5, Ready lets it go once time reaches
// 12.5. Zero seconds still suspends until a frame pass.
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::GameSeconds;
  h.promise().until = static_cast<double>(Engine::Current().time().time) + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::RealSeconds;
  h.promise().until = static_cast<double>(Engine::Current().time().realtimeSinceStartup) + seconds;
}

bool RoutineScheduler::Step(Entry& e) {
  if (e.stopped || !e.handle) return true;
  const std::uint64_t id = e.id;
  Routine::Handle h = e.handle;
  // Clears the wait just served, so what Ready sees next is what this resumption sets.
  h.promise().wait = WaitKind::None;
  // Steps nest when a routine starts another, so the outer id is put back afterwards.
  const std::uint64_t prev = currentId_;
  currentId_ = id;
  e.running = true;
  ++depth_;
  h.resume();
  --depth_;
  currentId_ = prev;
  // The entry may have moved; look it up again.
  Entry* self = FindEntry(id);
  // Gone if the routine called Clear during its own resumption.
  if (!self) return true;
  self->running = false;
  // A routine stopped while it was running could not be destroyed then; it has returned here, so
  // its frame is released now.
  if (h.done() || self->stopped) {
    // The promise lives inside the frame, so the exception is copied out before destroy.
    std::exception_ptr error = h.done() ? h.promise().error : nullptr;
    if (self->handle) {
      self->handle.destroy();
      self->handle = {};
    }
    self->stopped = true;
    if (error) std::rethrow_exception(error);
    return true;
  }
  return false;
}

bool RoutineScheduler::Ready(const Entry& e, const TimeState& time, bool fixedStep) const {
  if (e.stopped || !e.handle || e.running) return false;
  const auto& p = e.handle.promise();
  if (fixedStep) return p.wait == WaitKind::FixedStep;
  switch (p.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameSeconds:
      return time.time >= p.until;
    case WaitKind::RealSeconds:
      return time.realtimeSinceStartup >= p.until;
    case WaitKind::Condition:
      return !p.condition || p.condition();
    case WaitKind::Child: {
      // A child missing from the list was already compacted away, which counts as finished just
      // like a stopped one.
      const Entry* c = FindEntry(p.child);
      return !c || c->stopped;
    }
    default:
      return false;
  }
}

void RoutineScheduler::Resume(bool fixedStep, const TimeState* time) {
  // Routines started while resuming wait for the next pass.
  const std::size_t count = entries_.size();
  static const TimeState kNoTime{};
  const TimeState& t = time ? *time : kNoTime;
  ++depth_;  // no compaction while indices are in use
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (!Ready(*e, t, fixedStep)) continue;
    // Copied first, because Step may run code that clears the list and frees the entry.
    const std::uint64_t id = e->id;
    const bool finished = Step(*e);
    if (finished) {
      // A parent waiting on this routine resumes in the same pass, as soon as its child ends.
      for (std::size_t j = 0; j < entries_.size(); ++j) {
        Entry* p = entries_[j].get();
        // Only parents before the child need this: with the parent at index 0 and the child at 1,
        // the loop has already passed the parent. One at a later index is still to be reached.
        if (p->handle && !p->stopped && !p->running && p->handle.promise().wait == WaitKind::Child &&
            p->handle.promise().child == id && j < i)
          Step(*p);
      }
    }
  }
  --depth_;
  Compact();
}

void RoutineScheduler::ResumeFrameWaits(const TimeState& time) { Resume(false, &time); }
void RoutineScheduler::ResumeFixedStepWaits() { Resume(true, nullptr); }

// A running routine is only flagged here, and Step destroys its frame once control returns. The
// early return on stopped entries also ends the recursion.
void RoutineScheduler::MarkStopped(std::uint64_t id) {
  Entry* e = FindEntry(id);
  if (!e || e->stopped) return;
  e->stopped = true;
  if (!e->running && e->handle) {
    e->handle.destroy();
    e->handle = {};
  }
  // Children of a stopped routine stop with it; indices, not iterators, as marking never erases.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->parentId == id) MarkStopped(entries_[i]->id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  MarkStopped(handle.id);
  Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->owner == owner) MarkStopped(entries_[i]->id);
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = FindEntry(handle.id);
  return e && !e->stopped;
}

// Stopped entries can linger until Compact, so the list's size would be too high.
std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Compact() {
  // Erasing during a step or pass would shift indices and free entries still in use; the outermost
  // caller compacts later. Erasing keeps the id order FindEntry relies on.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

}  // namespace plat
