// The save's file work is done by a writer off the frame: saves that queue up
// are written once, with the newest record; leaving the app (to the
// background, or quitting) puts what is pending on disk before it goes. Each
// case runs on both writers: the background thread, and the inline one the
// browser build uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "sdk/save/background_save_writer.h"
#include "sdk/save/inline_save_writer.h"
#include "sdk/save/save_file.h"
#include "sdk/save/save_manager.h"
#include "tests/sdk/sdk_test.h"
#include "tests/support/read_file.h"

namespace {

using Quenvo::SaveContainer;
using Quenvo::SaveFile;
using Quenvo::SaveManager;
using Quenvo::SaveProblem;
namespace fs = std::filesystem;

struct WriterKind {
  const char* name;
  std::function<std::unique_ptr<Quenvo::SaveWriter>()> make;
};
void PrintTo(const WriterKind& kind, std::ostream* os) { *os << kind.name; }

class SaveWriterTest : public sdktest::SdkTest, public ::testing::WithParamInterface<WriterKind> {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    SaveManager::UseWriter(GetParam().make());
    SaveContainer old;
    old.progression.coins = 100;
    old.Save(savePath());
    before_ = testsupport::ReadFile(savePath());
    scene().CreateNode("SaveManager").AddComponent<SaveManager>();
  }
  std::string savePath() const { return dataDir() + "/Save.s"; }
  SaveContainer& record() { return *SaveManager::saveContainer; }
  // What a relaunch would read now; the test itself never waits for the writer here.
  long long coinsOnDisk() const { return SaveContainer::Load(savePath())->progression.coins; }
  std::uint64_t writes() { return SaveManager::writer().writesBegun(); }

  std::string before_;
};

TEST_P(SaveWriterTest, SavesQueuedWhileTheWriterIsBusyAreWrittenOnceWithTheNewestRecord) {
  SaveManager::writer().Hold();
  for (long long coins : {101, 102, 103}) {
    record().progression.coins = coins;
    SaveManager::Save(true);
  }
  EXPECT_EQ(writes(), 0u);
  EXPECT_EQ(testsupport::ReadFile(savePath()), before_);  // nothing begun: the old file whole
  SaveManager::writer().Release();
  SaveManager::Flush();
  EXPECT_EQ(writes(), 1u);
  EXPECT_EQ(coinsOnDisk(), 103);
  EXPECT_EQ(testsupport::ReadFile(savePath()), record().ToXml());
  EXPECT_FALSE(fs::exists(SaveFile::TempPathFor(savePath())));
  EXPECT_EQ(SaveManager::problem, SaveProblem::None);
}

TEST_P(SaveWriterTest, GoingToTheBackgroundPutsTheNewestRecordOnDisk) {
  SaveManager::writer().Hold();  // the last save has not been written yet
  record().progression.coins = 111;
  SaveManager::Save(true);
  record().progression.coins = 112;  // changed since, not yet saved
  engine().NotifyPause(false);  // coming back leaves the writer be
  EXPECT_EQ(testsupport::ReadFile(savePath()), before_);
  engine().NotifyPause(true);
  EXPECT_EQ(coinsOnDisk(), 112);
  EXPECT_EQ(testsupport::ReadFile(savePath()), record().ToXml());
}

TEST_P(SaveWriterTest, QuittingWithASavePendingWritesIt) {
  SaveManager::writer().Hold();
  record().progression.coins = 121;
  SaveManager::Save(true);
  EXPECT_EQ(testsupport::ReadFile(savePath()), before_);
  engine().NotifyQuit();
  EXPECT_EQ(coinsOnDisk(), 121);
}

TEST_P(SaveWriterTest, AThrottledSaveWhileAWriteIsOnItsWayWaitsItsTen) {
  engine().AdvanceClock(20.0);
  Frames(1);
  SaveManager::writer().Hold();
  record().progression.coins = 131;
  SaveManager::Save(false);  // 20 s since the start: written
  record().progression.coins = 132;
  SaveManager::Save(false);  // the write asked for a moment ago counts
  SaveManager::Flush();
  EXPECT_EQ(coinsOnDisk(), 131);
  EXPECT_EQ(writes(), 1u);
}

TEST_P(SaveWriterTest, AFailedWriteIsToldOnTheGameThreadAndTheNextSaveWritesTheNewestRecord) {
  SaveFile::stepHook = [](SaveFile::Step s) {
    if (s == SaveFile::Step::TempHalfWritten)
      throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "full");
  };
  record().progression.coins = 141;
  SaveManager::Save(true);
  SaveFile::stepHook = nullptr;  // the write keeps the seam it was asked with
  SaveManager::writer().Flush();
  Frames(1);  // the manager's frame takes the outcome in
  EXPECT_EQ(SaveManager::problem, SaveProblem::DiskFull);
  EXPECT_EQ(SaveManager::TakeNotice(), "Progress can't be saved: the disk is full");
  EXPECT_EQ(testsupport::ReadFile(savePath()), before_);
  EXPECT_FALSE(fs::exists(SaveFile::TempPathFor(savePath())));

  record().progression.coins = 142;
  SaveManager::Save(false);  // throttled and early, but a failed write is owed
  SaveManager::Flush();
  EXPECT_EQ(SaveManager::problem, SaveProblem::None);
  EXPECT_EQ(coinsOnDisk(), 142);
  EXPECT_FALSE(SaveManager::HasNotice());
}

INSTANTIATE_TEST_SUITE_P(
    Writers, SaveWriterTest,
    ::testing::Values(WriterKind{"Background", [] { return std::make_unique<Quenvo::BackgroundSaveWriter>(); }},
                      WriterKind{"Inline", [] { return std::make_unique<Quenvo::InlineSaveWriter>(); }}),
    [](const ::testing::TestParamInfo<WriterKind>& info) { return std::string(info.param.name); });

}  // namespace
