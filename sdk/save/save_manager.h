#pragma once
// SaveManager: holds the one save record for the life of the process, loads it
// when created, writes it on request (at once, or at most every ten seconds),
// and counts play time every frame. The record is turned into bytes on the
// calling thread; the file work is the save writer's, off the frame. What a
// write came to is taken back on this thread, each frame and at every call
// below, so the notices and `problem` only ever change here.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_problem.h"
#include "sdk/save/save_writer.h"

namespace Quenvo {

class SaveManager : public plat::Component {
 public:
  static inline thread_local std::unique_ptr<SaveContainer> saveContainer;
  static constexpr const char* filename = "Save.s";
  static inline thread_local float lastTimeSaved = 0.f;
  static inline thread_local float delayBetweenSaves = 10.f;

  // Writes the record unless `forceSave` is false and the last write is not
  // older than `delayBetweenSaves`; such a held-back write is made by the
  // first frame after the throttle's interval, unless another write came first. Never throws: a write the platform refuses
  // (a full disk, read-only storage, a folder where the file goes) leaves the
  // old file whole and the record in memory, is tried again by the next Save
  // whatever its mode, and queues one notice for the player until a write
  // succeeds again. The refusal is known once the writer has tried: at a
  // later frame, or at once after Flush.
  static void Save(bool forceSave);
  // Waits until every save asked for is on disk or has failed, and takes in
  // what came of it. Done when the app quits or goes to the background.
  static void Flush();
  // The writer in use, made on first use (a background thread where there are threads).
  static SaveWriter& writer();
  // Puts `replacement` in place of the writer, once the current one has finished.
  static void UseWriter(std::unique_ptr<SaveWriter> replacement);
  // Replaces the record with a new default one; the file is not touched.
  static void Clear();
  static void NewContainer();

  // The save file in the current engine's persistent data folder.
  static std::string SavePath();
  // Where the last unreadable save file was moved at launch (empty if none).
  static inline thread_local std::string lastCorruptFileMovedTo;
  // What was mended in the file read at launch, one line per field (empty
  // when nothing was), and where the file as it was is kept (empty when no
  // copy could be made).
  static inline thread_local std::vector<std::string> lastRepairs;
  static inline thread_local std::string lastRepairedFileKeptAt;
  // The one line that says what launch did with the save file (mended,
  // moved aside, not opened); empty when the file was read as it is.
  static inline thread_local std::string lastLaunchLog;
  // What went wrong with the file: at launch, or with the last write (None
  // once a write succeeds).
  static inline thread_local SaveProblem problem = SaveProblem::None;
  // Set when a save file exists but could not be opened: the game plays on a
  // fresh record and never writes over that file.
  static inline thread_local bool writesSuspended = false;

  // The oldest notice for the player not yet taken (empty when none). The
  // notice banner takes them; each is given out once.
  static std::string TakeNotice();
  static bool HasNotice();

  // Lets the writer finish, then forgets it, the record and the write time
  // (between engines, as in tests).
  static void ResetStatics();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadOrCreate();
  static void Repaired(const std::string& path, std::vector<std::string> repairs);
  void SaveBeforeLeaving();
  static void Tell(SaveProblem problem);
  static void Log(const std::string& line);
  // Applies the writer's newest outcome, if any (this thread only).
  static void TakeWriteOutcome();
  static void Failed(SaveProblem failure);
  static bool WriteInFlight() { return lastTicket_ > settledTicket_; }
  static inline thread_local std::deque<std::string> notices_;
  // A write failed and no write has succeeded since.
  static inline thread_local bool writeFailing_ = false;
  // A throttled save was held back; Update writes it once the throttle allows.
  static inline thread_local bool writeOwed_ = false;
  static inline thread_local std::unique_ptr<SaveWriter> writer_;
  static inline thread_local std::uint64_t lastTicket_ = 0;     // newest write handed to the writer
  static inline thread_local std::uint64_t settledTicket_ = 0;  // newest write whose outcome is known
  static inline thread_local float lastRequested_ = 0.f;        // when the newest write was asked for
  plat::SubscriptionId quitSubscription_ = 0;
  plat::SubscriptionId pauseSubscription_ = 0;
};

}  // namespace Quenvo
