#include "sdk/save/save_manager.h"

#include "platform/core/app_info.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "sdk/save/save_file.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace Quenvo {

std::string SaveManager::SavePath() {
  return plat::JoinPath(plat::Engine::Current().app().persistentDataPath, filename);
}

void SaveManager::Save(bool forceSave) {
  if (!saveContainer) return;  // nothing to write before the manager has loaded
  if (writesSuspended) return;  // the file that could not be opened may still hold real progress
  TakeWriteOutcome();
  const float now = plat::Time::realtimeSinceStartup();
  // A write on its way counts as done for the throttle; after a failed write
  // the next save of any kind tries again: the change it could not keep is
  // still only in memory.
  const float lastWrite = WriteInFlight() ? lastRequested_ : lastTimeSaved;
  if (!forceSave && !writeFailing_ && !(now > lastWrite + delayBetweenSaves)) {
    // Not dropped: a killed app would lose the change (a switch, coins) until
    // some later write. It is written once the throttle lets it through.
    writeOwed_ = true;
    return;
  }
  writeOwed_ = false;
  SaveWrite write;
  try {
    write.folder = plat::Engine::Current().app().persistentDataPath;
    write.path = SavePath();
    write.contents = saveContainer->ToXml();
  } catch (const std::exception&) {
    Failed(SaveProblem::CannotWrite);
    return;
  }
  write.stepHook = SaveFile::stepHook;
  write.requestedAt = now;
  lastTicket_ = writer().Submit(std::move(write));
  lastRequested_ = now;
}

void SaveManager::Flush() {
  if (writer_) writer_->Flush();
  TakeWriteOutcome();
}

SaveWriter& SaveManager::writer() {
  if (!writer_) writer_ = SaveWriter::ForThisBuild();
  return *writer_;
}

void SaveManager::UseWriter(std::unique_ptr<SaveWriter> replacement) {
  Flush();
  writer_ = std::move(replacement);
  // Tickets are the writer's own: the new one counts from the start.
  lastTicket_ = 0;
  settledTicket_ = 0;
}

void SaveManager::TakeWriteOutcome() {
  if (!writer_) return;
  const std::optional<SaveWriteOutcome> outcome = writer_->TakeOutcome();
  if (!outcome) return;
  settledTicket_ = outcome->ticket;
  if (outcome->problem != SaveProblem::None) {
    Failed(outcome->problem);
    return;
  }
  lastTimeSaved = outcome->requestedAt;
  writeFailing_ = false;
  problem = SaveProblem::None;
}

void SaveManager::Failed(SaveProblem failure) {
  problem = failure;
  // Once per failing stretch: a save on every buy must not bury the player in notices.
  if (!writeFailing_) Tell(failure);
  writeFailing_ = true;
}

bool SaveManager::HasNotice() {
  TakeWriteOutcome();
  return !notices_.empty();
}

std::string SaveManager::TakeNotice() {
  TakeWriteOutcome();
  if (notices_.empty()) return {};
  std::string notice = std::move(notices_.front());
  notices_.pop_front();
  return notice;
}

void SaveManager::Log(const std::string& line) {
  // The player's notice says what is lost; this line, with the file's name
  // and what was done, is kept for the tests and a tester's tools. The game
  // itself prints nothing: a player's build writes no log output.
  lastLaunchLog = line;
}

void SaveManager::Tell(SaveProblem what) { notices_.push_back(SaveProblems::Notice(what)); }

void SaveManager::Clear() {
  auto fresh = std::make_unique<SaveContainer>();
  fresh->appVersion = plat::Engine::Current().app().version;
  saveContainer = std::move(fresh);
}

void SaveManager::NewContainer() { Clear(); }

void SaveManager::ResetStatics() {
  // What was asked for is still written: a reset must not lose a save.
  if (writer_) writer_->Flush();
  writer_.reset();
  lastTicket_ = 0;
  settledTicket_ = 0;
  lastRequested_ = 0.f;
  saveContainer.reset();
  lastTimeSaved = 0.f;
  delayBetweenSaves = 10.f;
  lastCorruptFileMovedTo.clear();
  lastRepairs.clear();
  lastRepairedFileKeptAt.clear();
  lastLaunchLog.clear();
  problem = SaveProblem::None;
  writesSuspended = false;
  writeFailing_ = false;
  writeOwed_ = false;
  notices_.clear();
}

void SaveManager::Awake() {
  scene().DontDestroyOnLoad(&node());
  LoadOrCreate();
  plat::Engine& engine = plat::Engine::Current();
  quitSubscription_ = engine.OnApplicationQuit().Subscribe(this, [this] { SaveBeforeLeaving(); });
  pauseSubscription_ = engine.OnApplicationPause().Subscribe(this, [this](bool paused) {
    if (paused) SaveBeforeLeaving();
  });
}

void SaveManager::LoadOrCreate() {
  lastRepairs.clear();
  lastRepairedFileKeptAt.clear();
  lastLaunchLog.clear();
  // No folder at all (the platform has none for this user) or one that cannot
  // be made (a path under a file, a read-only mount): the game still plays,
  // on a fresh record that is never written, and says so once. Without this a
  // save would go to a path relative to the working directory, or fail anew
  // at every buy.
  const std::string& folder = plat::Engine::Current().app().persistentDataPath;
  if (!plat::EnsureDirectory(folder)) {
    NewContainer();
    writesSuspended = true;
    problem = SaveProblem::NoDataFolder;
    Log(folder.empty() ? std::string("save: there is no folder for saved data; this session is not saved")
                       : "save folder " + folder + ": cannot be made; this session is not saved");
    Tell(problem);
    return;
  }
  const std::string path = SavePath();
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    NewContainer();
    return;
  }
  std::unique_ptr<SaveContainer> loaded;
  std::vector<std::string> repairs;
  std::string why;  // what was wrong with a file that could not be used
  try {
    // A folder or anything else that is not a plain file cannot be read either.
    if (ec || !std::filesystem::is_regular_file(path, ec))
      throw SaveOpenError("not a file: " + path);
    loaded = SaveContainer::Load(path, &repairs);
  } catch (const SaveOpenError& e) {
    // Nothing was read, so nothing says the file is bad: it may be whole and
    // readable again later. Play on without touching it.
    NewContainer();
    writesSuspended = true;
    problem = SaveProblem::CannotOpen;
    Log("save " + path + ": cannot be opened (" + e.what() + "); it is left as it is and this session is not saved");
    Tell(problem);
    return;
  } catch (const SaveReadError& e) {
    loaded = nullptr;
    why = e.what();
  }
  if (!loaded) {
    // Keep what could still be recovered out of the way of the next write.
    lastCorruptFileMovedTo = SaveFile::MoveAside(path);
    NewContainer();
    if (why.empty()) why = path + ": its root element is not SaveContainer";
    if (lastCorruptFileMovedTo.empty()) {
      // It could not be moved: writing now would destroy the only copy.
      writesSuspended = true;
      problem = SaveProblem::CannotOpen;
      Log("save " + why + "; it could not be moved aside, so it is left as it is and this session is not saved");
    } else {
      problem = SaveProblem::CorruptKept;
      Log("save " + why + "; it is kept as " + lastCorruptFileMovedTo + " and the game starts afresh");
    }
    Tell(problem);
    return;
  }
  saveContainer = std::move(loaded);
  saveContainer->appVersion = plat::Engine::Current().app().version;
  saveContainer->isFirstLaunch = false;
  if (!repairs.empty()) Repaired(path, std::move(repairs));
}

void SaveManager::Repaired(const std::string& path, std::vector<std::string> repairs) {
  // The file as it was goes aside first: the mended record is written over it
  // at once, so that a launch after a kill reads the mended one and does not
  // keep a second copy.
  lastRepairedFileKeptAt = SaveFile::CopyAside(path);
  std::string line = "save " + path + ": mended " + std::to_string(repairs.size()) + " value(s): ";
  for (std::size_t i = 0; i < repairs.size(); ++i) line += (i ? "; " : "") + repairs[i];
  line += lastRepairedFileKeptAt.empty() ? " (no copy of the file as it was could be kept)"
                                         : " (the file as it was is kept as " + lastRepairedFileKeptAt + ")";
  Log(line);
  lastRepairs = std::move(repairs);
  problem = lastRepairedFileKeptAt.empty() ? SaveProblem::Repaired : SaveProblem::RepairedKept;
  Tell(problem);
  Save(true);
}

void SaveManager::Update() {
  TakeWriteOutcome();
  if (!saveContainer) return;
  if (writeOwed_) Save(false);  // the throttle decides; until it lets the write through it stays owed
  const float dt = plat::Time::deltaTime();
  saveContainer->progression.levelDuration += dt;
  saveContainer->progression.timePlayed += dt;
}

void SaveManager::SaveBeforeLeaving() {
  // Changes a throttled save skipped would otherwise be lost, and the app may
  // not live to see the writer finish on its own.
  Save(true);
  Flush();
}

void SaveManager::OnDestroy() {
  if (!plat::Engine::HasCurrent()) return;
  plat::Engine& engine = plat::Engine::Current();
  engine.OnApplicationQuit().Unsubscribe(quitSubscription_);
  engine.OnApplicationPause().Unsubscribe(pauseSubscription_);
}

}  // namespace Quenvo
