#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <random>
#include <unistd.h>

#include "platform/core/event.h"

namespace testsupport {

// A name no earlier run can have left behind: a killed run may leave its
// folder (even a mount in it) where it was.
TempDir::TempDir() {
  std::random_device rd;
  std::filesystem::path base;
  do {
    base = std::filesystem::temp_directory_path() /
           ("burrowers-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
  } while (std::filesystem::exists(base));
  std::filesystem::create_directories(base);
  path_ = base.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

plat::EngineConfig EngineTest::MakeConfig() {
  plat::EngineConfig c;
  c.fixedFrameSeconds = 1.0 / 60.0;
  c.seed = 1;
  return c;
}

void EngineTest::SetUp() {
  dataDir_.emplace();
  plat::EngineConfig config = MakeConfig();
  if (config.app.persistentDataPath.empty()) config.app.persistentDataPath = dataDir_->path();
  if (config.app.assetsPath == "assets") config.app.assetsPath = BURROWERS_ASSETS_DIR;
  engine_ = std::make_unique<plat::Engine>(config);
}

void EngineTest::TearDown() {
  engine_.reset();
  const auto left = plat::EventBase::NonEmpty();
  std::string names;
  for (auto& n : left) names += n + " ";
  EXPECT_TRUE(left.empty()) << "static events still subscribed after teardown: " << names;
  for (auto* e : plat::EventBase::All()) e->Clear();  // keep the next test clean
  dataDir_.reset();
}

}  // namespace testsupport
