// Storage that refuses the save: the game plays on, the old file stays whole,
// the next save tries again, and the player is told once.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "sdk/save/save_file.h"
#include "sdk/save/save_manager.h"
#include "tests/save/storage_mount.h"
#include "tests/sdk/sdk_test.h"
#include "tests/support/read_file.h"

namespace {

using Quenvo::SaveContainer;
using Quenvo::SaveFile;
using Quenvo::SaveManager;
using Quenvo::SaveProblem;
namespace fs = std::filesystem;

using testsupport::ReadFile;

// Each case puts a save file or a fault in place, launches a SaveManager, changes the record in
// memory and saves. It then compares the problem, the notice and the bytes on disk with what was
// there before. Faults come from the hooks in SaveFile, from folders standing in the way, or from
// a small mounted file system. The manager's state is static, so a case that loops resets it at
// the top of each round. The old save has to be written before the fault is set, or it would be
// refused too.
class SaveFaults : public sdktest::SdkTest {
 protected:
  void TearDown() override {
    // The mount sits inside dataDir(), so it is released before the base fixture is torn down.
    mount_.reset();
    SdkTest::TearDown();
  }
  // The cases use the record right after this call with no frame in between, so the load has to be
  // finished once the component is added.
  void Launch() { scene().CreateNode("SaveManager").AddComponent<SaveManager>(); }
  // Asked of the engine on each call, so savePath() follows when MountStorage() moves the data
  // path.
  std::string folder() { return engine().app().persistentDataPath; }
  std::string savePath() { return folder() + "/Save.s"; }
  SaveContainer& record() { return *SaveManager::saveContainer; }
  // Writes through SaveContainer itself and not through the manager, so it leaves the manager's
  // problem and notice alone.
  void WriteOldSave(long long coins) {
    SaveContainer old;
    old.progression.coins = coins;
    old.progression.level = 7;
    old.Save(savePath());
  }
  // Save data on a tmpfs of its own; false (and the test skips) when mounting is refused.
  bool MountStorage(long bytes) {
    mount_.emplace(dataDir() + "/mounted", bytes);
    if (!mount_->mounted()) return false;
    // Reached only once the mount has succeeded; a refused mount leaves the data path where it
    // was.
    engine().mutableApp().persistentDataPath = mount_->folder();
    return true;
  }
  std::optional<savetest::StorageMount> mount_;
};

// One row: the step at which the hook throws, the errno it throws, and the problem and notice
// expected from that.
struct InjectedFault {
  SaveFile::Step step;
  int error;
  SaveProblem problem;
  const char* notice;
};

TEST_F(SaveFaults, AFailedWriteAtAnyStepKeepsTheOldFileTellsOnceAndIsRetriedByTheNextSave) {
  // ENOSPC comes at two different steps and must give the same problem at both: the error decides
  // the notice, not the step. EIO gets the general "can't be written" text.
  const InjectedFault faults[] = {
      {SaveFile::Step::TempOpened, ENOSPC, SaveProblem::DiskFull, "Progress can't be saved: the disk is full"},
      {SaveFile::Step::TempHalfWritten, ENOSPC, SaveProblem::DiskFull, "Progress can't be saved: the disk is full"},
      {SaveFile::Step::TempWritten, EROFS, SaveProblem::ReadOnly, "Progress can't be saved: the storage is read-only"},
      {SaveFile::Step::TempHalfWritten, EIO, SaveProblem::CannotWrite,
       "Progress can't be saved: the save file can't be written"},
  };
  for (const InjectedFault& f : faults) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.step)) + " / " + std::to_string(f.error));
    // The round before ends on a failed write, so its problem would carry over into this one. The
    // file holds 999 coins by then, and WriteOldSave() puts it back to 300.
    Quenvo::SdkStatics::Reset();
    WriteOldSave(300);
    const std::string before = ReadFile(savePath());
    Launch();
    record().progression.coins = 999;
    // Set after the old save and the launch, so only the manager's own writes meet the fault.
    // Capturing f by reference holds because the hook is cleared before the round ends.
    SaveFile::stepHook = [&f](SaveFile::Step s) {
      if (s == f.step) throw std::system_error(f.error, std::generic_category(), "injected");
    };
    SaveManager::Save(true);
    SaveManager::Flush();
    SaveManager::Save(true);  // still failing: no second notice
    SaveManager::Flush();
    Frames(3);
    EXPECT_EQ(SaveManager::problem, f.problem);
    EXPECT_EQ(ReadFile(savePath()), before);
    // A failed write also clears up its temporary file, even when it stopped halfway through.
    EXPECT_FALSE(fs::exists(SaveFile::TempPathFor(savePath())));
    EXPECT_EQ(record().progression.coins, 999);
    EXPECT_EQ(SaveManager::TakeNotice(), f.notice);
    // Two writes failed but one TakeNotice() empties the queue: the second failure added nothing.
    EXPECT_FALSE(SaveManager::HasNotice());

    SaveFile::stepHook = nullptr;
    SaveManager::Save(false);  // throttled and early, but a failed write is owed
    SaveManager::Flush();
    EXPECT_EQ(SaveManager::problem, SaveProblem::None);
    // The record kept its 999 through both failures, so the retry writes that value over the 300
    // still on disk.
    EXPECT_EQ(SaveContainer::Load(savePath())->progression.coins, 999);
    EXPECT_FALSE(SaveManager::HasNotice());

    // A new failing stretch after a success is told again.
    SaveFile::stepHook = [&f](SaveFile::Step s) {
      if (s == f.step) throw std::system_error(f.error, std::generic_category(), "injected");
    };
    SaveManager::Save(true);
    SaveManager::Flush();
    // Cleared only after the flush, and before the next round, whose WriteOldSave() would
    // otherwise meet this hook.
    SaveFile::stepHook = nullptr;
    EXPECT_EQ(SaveManager::TakeNotice(), f.notice);
  }
}

TEST_F(SaveFaults, AFolderStandingWhereTheTemporaryFileGoesFailsTheWriteAndLeavesBothAlone) {
  WriteOldSave(40);
  const std::string before = ReadFile(savePath());
  // No hook here: the file system itself refuses to open a folder for writing. The clean-up after
  // the failure must not remove it either, as it isn't the writer's own file.
  fs::create_directory(SaveFile::TempPathFor(savePath()));
  Launch();
  record().progression.coins = 41;
  SaveManager::Save(true);
  SaveManager::Flush();
  EXPECT_EQ(SaveManager::problem, SaveProblem::CannotWrite);
  EXPECT_EQ(ReadFile(savePath()), before);
  EXPECT_TRUE(fs::is_directory(SaveFile::TempPathFor(savePath())));
  EXPECT_EQ(SaveManager::TakeNotice(), "Progress can't be saved: the save file can't be written");
}

TEST_F(SaveFaults, ASaveThatCannotBeOpenedIsLeftInPlaceAndNeverWrittenOver) {
  struct Case {
    const char* name;
    bool folderInItsPlace;  // else: an injected refusal to open a real file
    int error;
  };
  for (const Case& c : {Case{"folder", true, 0}, Case{"no permission", false, EACCES}, Case{"I/O error", false, EIO}}) {
    SCOPED_TRACE(c.name);
    Quenvo::SdkStatics::Reset();
    // Recursive, because the first round leaves a folder with a file in it where the later rounds
    // need a plain file.
    fs::remove_all(savePath());
    if (c.folderInItsPlace) {
      fs::create_directory(savePath());
      std::ofstream(savePath() + "/inside") << "kept";
    } else {
      WriteOldSave(500);
      const int error = c.error;
      SaveFile::readHook = [error](const std::string& path) {
        throw std::system_error(error, std::generic_category(), "cannot open " + path);
      };
    }
    const std::string before = c.folderInItsPlace ? ReadFile(savePath() + "/inside") : ReadFile(savePath());
    Launch();
    // From here the file could be opened again, yet the saves below must still leave it alone: the
    // suspension is settled at launch and lasts.
    SaveFile::readHook = nullptr;
    EXPECT_EQ(record().progression.coins, 0);  // a fresh record to play on
    EXPECT_EQ(SaveManager::problem, SaveProblem::CannotOpen);
    EXPECT_TRUE(SaveManager::writesSuspended);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // system's own error text after the bracket open.
    EXPECT_EQ(SaveManager::lastLaunchLog.rfind("save " + savePath() + ": cannot be opened (", 0), 0u)
        << SaveManager::lastLaunchLog;
    record().progression.coins = 60;
    SaveManager::Save(true);
    SaveManager::Flush();
    EXPECT_EQ(c.folderInItsPlace ? ReadFile(savePath() + "/inside") : ReadFile(savePath()), before);
    EXPECT_FALSE(fs::exists(savePath() + ".corrupt"));
    EXPECT_EQ(SaveManager::TakeNotice(),
              "Your saved game can't be opened; it is kept as it is and this game won't be saved");
    EXPECT_FALSE(SaveManager::HasNotice());
  }
}

TEST_F(SaveFaults, OnlyAFileThatWasReadAndCouldNotBeParsedIsMovedAsideAndThePlayerToldOnce) {
  // The temporary stream closes at the end of the statement, so the cut-off XML is on disk before
  // the launch reads it.
  std::ofstream(savePath()) << "<SaveContainer><progression><coins>12";
  Launch();
  EXPECT_EQ(SaveManager::problem, SaveProblem::CorruptKept);
  EXPECT_EQ(SaveManager::lastCorruptFileMovedTo, savePath() + ".corrupt");
  EXPECT_FALSE(SaveManager::writesSuspended);
  EXPECT_EQ(SaveManager::lastLaunchLog.rfind("save " + savePath() + ": not well-formed XML: ", 0), 0u)
      << SaveManager::lastLaunchLog;
  EXPECT_NE(SaveManager::lastLaunchLog.find("it is kept as " + savePath() + ".corrupt and the game starts afresh"),
            std::string::npos);
  EXPECT_EQ(SaveManager::TakeNotice(), "Your saved game could not be read; a copy was kept");
  SaveManager::Save(true);
  SaveManager::Flush();
  EXPECT_FALSE(SaveManager::HasNotice());
  // The broken file has been moved away, so the path is free and the new save must parse.
  EXPECT_TRUE(SaveContainer::Load(savePath()));
}

// A save is a few kilobytes. A file far larger (a damaged disk, another
// program's file under that name) is not read whole, which could take all the
// memory a phone has: it is kept aside like any file that is not a save.
TEST_F(SaveFaults, AFileFarLargerThanASaveIsNotReadWholeAndIsKeptAside) {
  struct Case {
    const char* what;
    std::uintmax_t size;
    bool wellFormed;  // a real record padded past the limit
  };
  // The first row is sound XML one byte over the limit, so only its size can rule it out. The
  // second is 4294967296 bytes, one more than 32 bits can count.
  const Case cases[] = {
      {"a record padded just past the limit", SaveContainer::kMaxFileBytes + 1, true},
      {"four gigabytes of nothing", std::uintmax_t{4} << 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Quenvo::SdkStatics::Reset();
    fs::remove(savePath() + ".corrupt");
    if (c.wellFormed) {
      const std::string head = "<SaveContainer><progression><coins>5</coins></progression>";
      const std::string tail = "</SaveContainer>";
      // Head and tail take 58 and 16 characters, so the spaces between them number c.size - 74 and
      // the file comes out at exactly c.size.
      std::ofstream(savePath(), std::ios::binary | std::ios::trunc)
          << head << std::string(c.size - head.size() - tail.size(), ' ') << tail;
    } else {
      std::ofstream(savePath(), std::ios::binary | std::ios::trunc).close();
      fs::resize_file(savePath(), c.size);  // sparse: nothing is written to the disk
    }
    ASSERT_EQ(fs::file_size(savePath()), c.size);
    Launch();
    // The padded record holds 5 coins, so a 0 here shows that it was not taken as a save.
    EXPECT_EQ(record().progression.coins, 0);
    EXPECT_EQ(SaveManager::problem, SaveProblem::CorruptKept);
    EXPECT_EQ(SaveManager::lastCorruptFileMovedTo, savePath() + ".corrupt");
    EXPECT_EQ(fs::file_size(savePath() + ".corrupt"), c.size) << "kept whole";
    fs::remove(savePath() + ".corrupt");
  }
}

TEST_F(SaveFaults, AFullFileSystemRefusesTheWriteAndKeepsTheOldFile) {
  if (!MountStorage(64 * 1024)) GTEST_SKIP() << mount_->error();
  WriteOldSave(300);
  const std::string before = ReadFile(savePath());
  // Filled after the old save is in place; the launch that follows only needs to read.
  mount_->Fill();
  Launch();
  record().progression.coins = 301;
  SaveManager::Save(true);
  SaveManager::Flush();
  EXPECT_EQ(SaveManager::problem, SaveProblem::DiskFull);
  EXPECT_EQ(ReadFile(savePath()), before);
  EXPECT_FALSE(fs::exists(SaveFile::TempPathFor(savePath())));
  EXPECT_EQ(SaveManager::TakeNotice(), "Progress can't be saved: the disk is full");
  fs::remove(mount_->folder() + "/filler");  // room again: the next save gets through
  // Unforced, yet it goes through at once because the failed write is still owed; the file moves
  // from 300 coins to 301.
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_EQ(SaveManager::problem, SaveProblem::None);
  EXPECT_EQ(SaveContainer::Load(savePath())->progression.coins, 301);
}

TEST_F(SaveFaults, ReadOnlyStorageRefusesTheWriteAndKeepsTheOldFile) {
  // chmod does not stop root, so the storage itself is made read-only.
  if (!MountStorage(256 * 1024)) GTEST_SKIP() << mount_->error();
  WriteOldSave(300);
  const std::string before = ReadFile(savePath());
  ASSERT_TRUE(mount_->MakeReadOnly());
  Launch();
  EXPECT_EQ(record().progression.coins, 300);  // it still reads
  // Nothing in the record has changed since the load, but a forced save still tries to write and
  // so meets the refusal.
  SaveManager::Save(true);
  SaveManager::Flush();
  EXPECT_EQ(SaveManager::problem, SaveProblem::ReadOnly);
  EXPECT_EQ(ReadFile(savePath()), before);
  EXPECT_EQ(SaveManager::TakeNotice(), "Progress can't be saved: the storage is read-only");
}

}  // namespace
