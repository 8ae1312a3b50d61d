#pragma once
// SaveWriter: puts serialised save records on disk for the save manager, so
// that the frame asking for a save pays only for building the bytes. A write
// is whole or not at all (SaveFile::WriteAtomically); while writes queue up
// only the newest record is written, since each record is complete and
// supersedes the ones before it. What happened to a write is handed back to
// the caller's thread, which alone decides what the player is told.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/save/save_file.h"
#include "sdk/save/save_problem.h"

namespace Quenvo {

// One record to put on disk, owned by the writer once submitted: the worker
// reads nothing but this.
struct SaveWrite {
  std::string folder;  // created first if missing
  std::string path;
  std::string contents;
  // The test seam in force on the asking thread when the write was asked for.
  std::function<void(SaveFile::Step)> stepHook;
  float requestedAt = 0.f;  // the asker's clock; handed back with the outcome
};

struct SaveWriteOutcome {
  std::uint64_t ticket = 0;  // the write's ticket: every earlier ticket is settled too
  float requestedAt = 0.f;
  SaveProblem problem = SaveProblem::None;
};

class SaveWriter {
 public:
  virtual ~SaveWriter() = default;

  // Queues `write` and returns its ticket (1, 2, ...). A write queued before
  // and not yet begun is dropped for it and never gets an outcome of its own.
  virtual std::uint64_t Submit(SaveWrite write) = 0;
  // Returns once every write submitted so far is on disk or has failed. Lifts a Hold.
  virtual void Flush() = 0;
  // The outcome of the newest write finished since the last call, if any.
  virtual std::optional<SaveWriteOutcome> TakeOutcome() = 0;

  // Test seam: while held no write begins, so writes can be made to queue up.
  // A write already begun goes on. Release or Flush lifts it.
  virtual void Hold() = 0;
  virtual void Release() = 0;
  // Writes begun so far (a dropped write is not counted).
  virtual std::uint64_t writesBegun() const = 0;

  // Does one write on the calling thread and says what stopped it, if
  // anything. Never throws.
  static SaveProblem Perform(const SaveWrite& write);
  // A background thread where the build has threads; inline in the browser.
  static std::unique_ptr<SaveWriter> ForThisBuild();
};

}  // namespace Quenvo
