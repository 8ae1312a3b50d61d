// The desktop's URL opener hands the address to the system's handler
// (xdg-open) as one argument of its own process, exactly as given: a fake
// handler on PATH records what it was started with.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/sdl_url_opener.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Sets PATH for the test's lifetime.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& first) {
    const char* old = std::getenv("PATH");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("PATH", (first + ":" + old_).c_str(), 1);
  }
  ~ScopedPath() {
    if (had_)
      setenv("PATH", old_.c_str(), 1);
    else
      unsetenv("PATH");
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(SdlUrlOpener, TheHandlerGetsTheAddressAsOneUntouchedArgument) {
  testsupport::TempDir dir;
  const fs::path record = fs::path(dir.path()) / "opened.txt";
  const fs::path handler = fs::path(dir.path()) / "xdg-open";
  {
    std::ofstream script(handler);
    // The record is written aside and moved in, so it is never seen half written.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part'\nmv '" << record.string()
           << ".part' '" << record.string() << "'\n";
  }
  fs::permissions(handler, fs::perms::owner_all);
  ScopedPath path(dir.path());

  // Characters a shell would act on; the handler must see them as they are.
  const fs::path gone = fs::path(dir.path()) / "gone";
  const std::string url = "https://example.invalid/a?id=x&b=$(touch " + gone.string() + ");c 'd'";
  plat::SdlUrlOpener opener;
  ASSERT_TRUE(opener.Open(url)) << opener.lastError();

  // The handler runs in its own process and SDL does not wait for it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(record)) << "the handler was never started";
  std::ifstream in(record);
  std::stringstream seen;
  seen << in.rdbuf();
  EXPECT_EQ(seen.str(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(gone));
}

}  // namespace
