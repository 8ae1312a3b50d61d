/*
 * Checks saving against real files in the fixture's data folder: what a launch loads, when a
 * throttled save may reach the disk, and what survives a failed or interrupted write. A typical
 * case launches the manager, moves the clock, edits the shared static record, then calls Save and
 * Flush before it reads the file back. Starting state matters: an old file has to exist before the
 * launch, since that is when loading happens. Failures are injected through a static step hook,
 * which has to be cleared again after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "sdk/save/save_file.h"
#include "sdk/save/save_manager.h"
#include "tests/sdk/sdk_test.h"
#include "tests/support/read_file.h"

namespace {

using Quenvo::SaveContainer;
using Quenvo::SaveFile;
using Quenvo::SaveManager;
namespace fs = std::filesystem;

using testsupport::ReadFile;

class SaveManagerTest : public sdktest::SdkTest {
 protected:
  // The record is ready as soon as AddComponent returns, without a frame being run. The scene owns
  // the component; manager_ only points at it.
  void Launch() { manager_ = &scene().CreateNode("SaveManager").AddComponent<SaveManager>(); }
  std::string savePath() const { return dataDir() + "/Save.s"; }
  // Dereferences the static pointer unchecked, so Launch or NewContainer has to come first.
  SaveContainer& record() { return *SaveManager::saveContainer; }
  // Writes a file holding `coins`, as an earlier session would have left it.
  void WriteOldSave(long long coins) {
    SaveContainer old;
    // Differs from the running version, 1.0.0, so a test can tell the file's version from the one
    // set at launch.
    old.appVersion = "0.9";
    old.progression.coins = coins;
    old.Save(savePath());
  }
  // Loads the file afresh instead of looking at the record in memory. The result is dereferenced
  // unchecked, so use this only where a readable file must exist.
  long long coinsOnDisk() const { return SaveContainer::Load(savePath())->progression.coins; }
  // Moves the real-time clock to exactly `seconds` since start, then one frame.
  void AtRealTime(double seconds) {
    // The frame run next adds its own 1/60 s, so the jump is shortened by that much: from 0 to 9.5
    // the clock is advanced by about 9.483 and the frame supplies the rest. The target must lie at
    // least one frame ahead of the current time.
    engine().AdvanceClock(seconds - engine().time().realtimeSinceStartup - 1.0 / 60.0);
    Frames(1);
  }
  SaveManager* manager_ = nullptr;
};

TEST_F(SaveManagerTest, FirstLaunchMakesADefaultRecordAndWritesNothing) {
  Launch();
  const auto& r = record();
  EXPECT_EQ(r.appVersion, "1.0.0");
  EXPECT_EQ(r.progression.level, 1);
  EXPECT_EQ(r.progression.coins, 0);
  EXPECT_EQ(r.progression.diagLeftPrice, 50);
  EXPECT_EQ(r.progression.straightPrice, 50);
  EXPECT_EQ(r.progression.diagRightPrice, 50);
  EXPECT_EQ(r.progression.tutorialStep, 1);
  EXPECT_TRUE(r.settings.isVibrationsOn);
  EXPECT_TRUE(r.settings.isSoundsOn);
  EXPECT_TRUE(r.isFirstLaunch);
  EXPECT_TRUE(r.progression.unitList.empty());
  EXPECT_FALSE(fs::exists(savePath()));
}

TEST_F(SaveManagerTest, LoadingAFileClearsFirstLaunchAndTakesTheRunningVersion) {
  WriteOldSave(77);
  Launch();
  EXPECT_EQ(record().progression.coins, 77);
  EXPECT_FALSE(record().isFirstLaunch);
  EXPECT_EQ(record().appVersion, "1.0.0");
  EXPECT_EQ(SaveContainer::Load(savePath())->appVersion, "0.9");  // nothing written yet
}

TEST_F(SaveManagerTest, ClearGivesADefaultRecordAndLeavesTheFile) {
  WriteOldSave(500);
  Launch();
  // Moved off the default so that the return to 1 proves the record was reset.
  record().progression.level = 9;
  SaveManager::Clear();
  EXPECT_EQ(record().progression.level, 1);
  EXPECT_EQ(coinsOnDisk(), 500);
}

TEST_F(SaveManagerTest, ThrottledWritesDuringTheFirstTenSecondsAreSkipped) {
  // The last save time starts at 0 and the comparison is strict: 9.5 and 10.0 are both refused,
  // and 10.25 is the first time here that lies beyond 0 + 10.
  Launch();
  AtRealTime(9.5);
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_FALSE(fs::exists(savePath()));
  AtRealTime(10.0);  // not later than 0 + 10
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_FALSE(fs::exists(savePath()));
  AtRealTime(10.25);
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_TRUE(fs::exists(savePath()));
  EXPECT_FLOAT_EQ(SaveManager::lastTimeSaved, 10.25f);
}

TEST_F(SaveManagerTest, TwoThrottledSavesThreeSecondsApartWriteOnceAndAForcedOneWritesAgain) {
  Launch();
  // 12 is past 0 + 10, so the first save goes through and moves the end of the interval to 22. The
  // save at 15 falls inside it.
  AtRealTime(12.0);
  record().progression.coins = 1;
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 1);
  AtRealTime(15.0);
  record().progression.coins = 2;
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 1);  // skipped: it waits for the throttle
  // Reaches only 16 s, so the held-back change must still be missing from the file.
  Run(1.0);
  EXPECT_EQ(coinsOnDisk(), 1);
  // A forced save ignores the interval, which would otherwise last until 22 s.
  SaveManager::Save(true);
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 2);
}

// A change a throttled save held back reaches the file once the interval is
// over, without another save asked for: an app killed later keeps it.
TEST_F(SaveManagerTest, AHeldBackThrottledSaveIsWrittenOnceTheIntervalIsOver) {
  Launch();
  AtRealTime(12.0);
  SaveManager::Save(false);
  SaveManager::Flush();
  ASSERT_TRUE(fs::exists(savePath()));
  AtRealTime(15.0);
  // Changed after the write at 12 s, so the file keeps the default 0 coins until the held-back
  // save is carried out.
  record().progression.coins = 2;
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 0);  // held back
  Run(6.0);  // to 21 s: still within 12 + 10
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 0);
  // Time is now about 22.5 s. No new Save is called, so the write can only come from the request
  // made at 15 s.
  Run(1.5);  // past 22 s
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 2);
  EXPECT_GT(SaveManager::lastTimeSaved, 22.f);
  record().progression.coins = 3;
  // Ends near 34.5 s, well beyond another ten seconds after the last write. Editing the record is
  // not a request to save, so 3 must not reach the file.
  Run(12.0);  // nothing held back: no write
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 2);
}

TEST_F(SaveManagerTest, ThrottleFollowsRealTimeNotGameTime) {
  Launch();
  plat::Time::setTimeScale(0.f);  // paused game: real time still runs
  // Game time stands still at 0 here, so an interval measured in it would never end.
  AtRealTime(11.0);
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_TRUE(fs::exists(savePath()));
}

TEST_F(SaveManagerTest, PlayTimeCountersGrowByTheScaledFrameTimeEveryFrame) {
  Launch();
  // Sixty frames of 1/60 s add 1 s. The next sixty at half speed add 0.5 s, and the thirty at
  // scale 0 add nothing.
  Frames(60);
  EXPECT_NEAR(record().progression.timePlayed, 1.f, 1e-4f);
  EXPECT_NEAR(record().progression.levelDuration, 1.f, 1e-4f);
  plat::Time::setTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(record().progression.timePlayed, 1.5f, 1e-4f);
  plat::Time::setTimeScale(0.f);
  Frames(30);
  EXPECT_NEAR(record().progression.timePlayed, 1.5f, 1e-4f);
  EXPECT_FALSE(fs::exists(savePath()));  // counting never writes
}

TEST_F(SaveManagerTest, UnreadableFileIsMovedAsideAndADefaultRecordUsed) {
  std::ofstream(savePath()) << "<SaveContainer><progression><coins>12";  // cut off mid-write
  // Takes the first name for a set-aside file, so the new one has to move on to the suffix
  // .corrupt.1 instead of overwriting this one.
  std::ofstream(savePath() + ".corrupt") << "an earlier casualty";
  Launch();
  EXPECT_EQ(record().progression.coins, 0);
  EXPECT_TRUE(record().isFirstLaunch);
  EXPECT_FALSE(fs::exists(savePath()));
  EXPECT_EQ(SaveManager::lastCorruptFileMovedTo, savePath() + ".corrupt.1");
  EXPECT_EQ(ReadFile(savePath() + ".corrupt.1"), "<SaveContainer><progression><coins>12");
  EXPECT_EQ(ReadFile(savePath() + ".corrupt"), "an earlier casualty");
  SaveManager::Save(true);  // the next write does not touch what was kept
  SaveManager::Flush();
  EXPECT_EQ(ReadFile(savePath() + ".corrupt.1"), "<SaveContainer><progression><coins>12");
}

TEST_F(SaveManagerTest, FileWithAnotherRootIsKeptAsideToo) {
  // Well-formed XML is not enough: the root must be SaveContainer, or the file is treated like a
  // truncated one.
  std::ofstream(savePath()) << "<?xml version=\"1.0\"?><Settings />";
  Launch();
  EXPECT_TRUE(SaveManager::saveContainer);
  EXPECT_TRUE(fs::exists(savePath() + ".corrupt"));
}

// Every step a write passes through, with the failure injected there.
TEST_F(SaveManagerTest, AWriteStoppedAtAnyStepLeavesTheOldFileWholeAndLoadable) {
  for (SaveFile::Step failAt : {SaveFile::Step::TempOpened, SaveFile::Step::TempHalfWritten, SaveFile::Step::TempWritten}) {
    SCOPED_TRACE(static_cast<int>(failAt));
    // All rounds share one fixture, so the problem reported in one round must be wiped before the
    // next is judged.
    Quenvo::SdkStatics::Reset();
    WriteOldSave(300);
    const std::string before = ReadFile(savePath());
    // Gives a default record without reading the file, so the 999 coins in memory and the 300 on
    // disk stay distinguishable.
    SaveManager::NewContainer();
    record().progression.coins = 999;
    // Throwing from the hook makes the write fail at exactly the chosen step; the other steps pass
    // through untouched.
    SaveFile::stepHook = [failAt](SaveFile::Step s) {
      if (s == failAt) throw std::system_error(std::make_error_code(std::errc::io_error), "power cut");
    };
    SaveManager::Save(true);  // refused, and the game goes on
    SaveManager::Flush();
    // The hook is static and would break later writes too. It is cleared only after Flush, so that
    // it is still in place while the write is carried out.
    SaveFile::stepHook = nullptr;
    EXPECT_EQ(SaveManager::problem, Quenvo::SaveProblem::CannotWrite);
    EXPECT_EQ(ReadFile(savePath()), before);
    EXPECT_EQ(coinsOnDisk(), 300);
    EXPECT_EQ(record().progression.coins, 999);  // the record in memory is unchanged
    EXPECT_FALSE(fs::exists(SaveFile::TempPathFor(savePath())));
  }
}

TEST_F(SaveManagerTest, AFailedThrottledWriteDoesNotHoldBackTheNextOne) {
  Launch();
  AtRealTime(20.0);
  SaveFile::stepHook = [](SaveFile::Step s) {
    // The error code decides what is reported: no space gives DiskFull, while the general I/O
    // error in the case above gives CannotWrite.
    if (s == SaveFile::Step::TempWritten) throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "full");
  };
  SaveManager::Save(false);
  SaveManager::Flush();
  SaveFile::stepHook = nullptr;
  EXPECT_EQ(SaveManager::problem, Quenvo::SaveProblem::DiskFull);
  // Only a successful write may move this time. Had the failure set it to 20, the retry below
  // would be held back until after 30 s.
  EXPECT_EQ(SaveManager::lastTimeSaved, 0.f);
  SaveManager::Save(false);
  SaveManager::Flush();
  EXPECT_TRUE(fs::exists(savePath()));
}

TEST_F(SaveManagerTest, AFolderThatCannotBeWrittenIsReportedNotRaised) {
  Launch();
  // Redirected after the launch, so only the write meets the bad path. The name belongs to a
  // regular file, and no save can be created beneath it.
  engine().mutableApp().persistentDataPath = dataDir() + "/not-a-folder";
  std::ofstream(dataDir() + "/not-a-folder") << "a file where the folder should be";
  SaveManager::Save(true);
  SaveManager::Flush();
  EXPECT_NE(SaveManager::problem, Quenvo::SaveProblem::None);
  EXPECT_TRUE(SaveManager::HasNotice());
}

TEST_F(SaveManagerTest, ATemporaryFileLeftByAKilledWriteIsHarmless) {
  WriteOldSave(42);
  std::ofstream(SaveFile::TempPathFor(savePath())) << "<SaveContainer><progr";  // the process died here
  Launch();
  EXPECT_EQ(record().progression.coins, 42);
  SaveManager::Save(true);
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 42);
  // The next write reuses or replaces the stale temporary file and leaves none behind.
  EXPECT_FALSE(fs::exists(SaveFile::TempPathFor(savePath())));
}

TEST_F(SaveManagerTest, QuitAndGoingToTheBackgroundWriteWhatThrottlingSkipped) {
  Launch();
  record().progression.coins = 5;
  SaveManager::Save(false);  // skipped: too early
  SaveManager::Flush();
  engine().NotifyPause(false);  // coming back writes nothing
  EXPECT_FALSE(fs::exists(savePath()));
  // No Flush follows, so the write has to be finished when the notification returns; an app in the
  // background may be killed at any moment.
  engine().NotifyPause(true);
  EXPECT_EQ(coinsOnDisk(), 5);
  record().progression.coins = 6;
  // Comes straight after the write on pause and still has to save, so quitting is not throttled
  // either.
  engine().NotifyQuit();
  EXPECT_EQ(coinsOnDisk(), 6);
}

TEST_F(SaveManagerTest, DestroyedManagerNoLongerListensToTheApplication) {
  Launch();
  // Destroys the node at once rather than at the end of a frame. A subscription left behind would
  // call into a dead component on quit or pause.
  scene().DestroyImmediate(&manager_->node());
  EXPECT_EQ(engine().OnApplicationQuit().SubscriberCount(), 0u);
  EXPECT_EQ(engine().OnApplicationPause().SubscriberCount(), 0u);
}

}  // namespace
