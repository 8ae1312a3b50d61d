/*
 * Passes saves to a worker thread through a single waiting slot guarded by one mutex. Submit fills
 * the slot and wakes the worker, which empties it, writes with the lock released and leaves an
 * outcome for TakeOutcome to collect. Flush blocks until the slot is empty and the worker idle.
 */
#include "sdk/save/background_save_writer.h"

#include <utility>

namespace Quenvo {

BackgroundSaveWriter::BackgroundSaveWriter() : worker_([this] { Work(); }) {}

BackgroundSaveWriter::~BackgroundSaveWriter() {
  // Flush also lifts a hold, so the worker finds nothing pending when it sees stopping_ and
  // returns.
  Flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

std::uint64_t BackgroundSaveWriter::Submit(SaveWrite write) {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(write);  // an older write not yet begun is superseded
    ticket = pendingTicket_ = ++lastTicket_;
  }
  wake_.notify_one();
  return ticket;
}

void BackgroundSaveWriter::Flush() {
  std::unique_lock lock(mutex_);
  // A held write would otherwise keep the wait below from ever ending.
  held_ = false;
  wake_.notify_one();
  settled_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<SaveWriteOutcome> BackgroundSaveWriter::TakeOutcome() {
  if (!outcomeReady_.load(std::memory_order_acquire)) return std::nullopt;
  std::lock_guard lock(mutex_);
  outcomeReady_.store(false, std::memory_order_relaxed);
  return std::exchange(outcome_, std::nullopt);
}

void BackgroundSaveWriter::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void BackgroundSaveWriter::Release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  wake_.notify_one();
}

std::uint64_t BackgroundSaveWriter::writesBegun() const {
  std::lock_guard lock(mutex_);
  return begun_;
}

void BackgroundSaveWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (pending_ && !held_); });
    if (!pending_ || held_) return;  // stopping, and the destructor's Flush left nothing to do
    SaveWrite write = std::move(*pending_);
    pending_.reset();
    const std::uint64_t ticket = pendingTicket_;
    writing_ = true;
    ++begun_;
    // Unlocked during the file work, so that Submit on the game's thread does not wait for the
    // disk.
    lock.unlock();
    const SaveProblem problem = Perform(write);
    lock.lock();
    writing_ = false;
    outcome_ = SaveWriteOutcome{ticket, write.requestedAt, problem};
    outcomeReady_.store(true, std::memory_order_release);
    settled_.notify_all();
  }
}

}  // namespace Quenvo
