#pragma once
// BackgroundSaveWriter: one worker thread that does the file work of a save
// (temporary file, flush to disk, rename, folder sync) while the game's frame
// goes on. It holds at most one write waiting: a newer record replaces it.
// Destroying the writer first finishes what was submitted.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "sdk/save/save_writer.h"

namespace Quenvo {

class BackgroundSaveWriter final : public SaveWriter {
 public:
  BackgroundSaveWriter();
  ~BackgroundSaveWriter() override;
  BackgroundSaveWriter(const BackgroundSaveWriter&) = delete;
  BackgroundSaveWriter& operator=(const BackgroundSaveWriter&) = delete;

  std::uint64_t Submit(SaveWrite write) override;
  void Flush() override;
  std::optional<SaveWriteOutcome> TakeOutcome() override;
  void Hold() override;
  void Release() override;
  std::uint64_t writesBegun() const override;

 private:
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the worker: a write to do, the hold lifted, or stop
  std::condition_variable settled_;  // Flush: a write finished
  std::optional<SaveWrite> pending_;
  std::uint64_t pendingTicket_ = 0;
  std::uint64_t lastTicket_ = 0;
  std::uint64_t begun_ = 0;
  bool writing_ = false;
  bool held_ = false;
  bool stopping_ = false;
  std::optional<SaveWriteOutcome> outcome_;
  // Lets the frame look for an outcome without taking the lock.
  std::atomic<bool> outcomeReady_{false};
  std::thread worker_;  // last: starts once everything above exists
};

}  // namespace Quenvo
