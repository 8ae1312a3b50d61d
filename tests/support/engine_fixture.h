#pragma once
// A fresh engine per test on the driven clock (1/60 s per frame). At teardown
// the engine is destroyed and every static event must be empty again, so a
// listener that forgets to unsubscribe fails its test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"

namespace testsupport {

// A temporary folder removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  plat::Engine& engine() { return *engine_; }
  plat::Scene& scene() { return engine_->scene(); }
  // Runs frames of the driven clock until `seconds` have passed.
  void Run(double seconds) { engine_->RunFor(seconds); }
  void Frames(int n) { engine_->RunFrames(n); }
  // A fresh temporary folder for this test's data.
  const std::string& dataDir() const { return dataDir_->path(); }

  // Override to change the engine before it is built.
  virtual plat::EngineConfig MakeConfig();

 private:
  std::unique_ptr<plat::Engine> engine_;
  std::optional<TempDir> dataDir_;
};

}  // namespace testsupport
