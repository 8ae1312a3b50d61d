// --safe-area injects the screen insets a phone would report; a malformed or
// impossible value stops with one line naming the option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

struct Case {
  const char* value;
  bool ok;
  int top, bottom, left, right;
};

TEST(SafeAreaOption, ParsesFourPixelCountsOrRefusesWithTheOptionsName) {
  const Case cases[] = {
      {"120,60,0,0", true, 120, 60, 0, 0},
      {"0,0,0,0", true, 0, 0, 0, 0},
      {"10,20,30,40", true, 10, 20, 30, 40},
      {"120,60,0", false},       // three numbers
      {"120,60,0,0,5", false},   // five
      {"-1,0,0,0", false},       // negative
      {"900,900,0,0", false},    // nothing left of a 540x960 screen's height
      {"0,0,300,300", false},    // nor of its width
      {"top,0,0,0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::vector<const char*> argv = {"burrowers", "--headless", "--safe-area", c.value};
    std::string error, help;
    const auto cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error, help);
    ASSERT_EQ(cl.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("--safe-area"), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
      continue;
    }
    EXPECT_EQ(cl->safeTop, c.top);
    EXPECT_EQ(cl->safeBottom, c.bottom);
    EXPECT_EQ(cl->safeLeft, c.left);
    EXPECT_EQ(cl->safeRight, c.right);
  }
}

}  // namespace
