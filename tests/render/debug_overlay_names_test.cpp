// The haptics overlay names the pulse it flashes.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/debug_overlay.h"

namespace {

// Looks up the label of each pulse type, then one index just below and one just past the range,
// which must give an empty string.
TEST(DebugOverlayNames, EachPulseTypeHasItsNameAndOthersNone) {
  // Indexed by the type's integer value, up to kPulseTypes.
  const char* expected[] = {"SELECTION", "SUCCESS", "WARNING", "FAILURE", "LIGHT", "MEDIUM", "HEAVY"};
  for (int type = 0; type < plat::DebugOverlay::kPulseTypes; ++type)
    EXPECT_EQ(std::string(plat::DebugOverlay::PulseName(type)), expected[type]) << type;
  EXPECT_EQ(std::string(plat::DebugOverlay::PulseName(-1)), "");
  EXPECT_EQ(std::string(plat::DebugOverlay::PulseName(plat::DebugOverlay::kPulseTypes)), "");
}

}  // namespace
