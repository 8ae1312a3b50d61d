// Short number notations: the range picks the prefix, the rounding comes after.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ui/unit_prefix.h"

namespace {

using Quenvo::UnitPrefix;

// Pins two ways of shortening a number, each with a table of inputs and exact results. One gives
// text with a metric prefix and at most two decimals, the other a number that keeps only its
// leading digits.
TEST(UnitPrefix, MetricPrefixTable) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {-1'234'567, "-1234567"},
      {0, "0"},
      {999, "999"},
      {1'000, "1k"},
      {1'500, "1.5k"},
      {1'050, "1.05k"},
      {1'005, "1.01k"},  // seven digits "1.005" round half away from zero
      {12'345, "12.35k"},
      {999'999, "1000k"},  // rounded after the range was chosen
      {1'000'000, "1M"},
      {1'234'567, "1.23M"},
      {1'000'000'000, "1G"},
      {2'500'000'000'000, "2.5T"},
      {7'000'000'000'000'000, "7P"},
      {1'000'000'000'000'000'000, "1E"},
      {std::numeric_limits<std::int64_t>::max(), "9.22E"},
  };
  // Trailing zeros are dropped: 1500 gives "1.5k", not "1.50k". A negative value gets no prefix at
  // all.
  for (const auto& c : cases) EXPECT_EQ(UnitPrefix::SetMetricPrefix(c.value), c.text) << c.value;
}

// Digits past the second, or the third with orderThree, become zero and are cut, not rounded: 9999
// gives 9900 and 123456 gives 123000. Shorter and negative numbers come back unchanged.
TEST(UnitPrefix, NearLongOrderTable) {
  const struct {
    std::int64_t value;
    bool orderThree;
    std::int64_t expected;
  } cases[] = {
      {99, false, 99},
      {100, false, 100},
      {123, false, 120},
      {9'999, false, 9'900},
      {1'234'567, false, 1'200'000},
      {999, true, 999},
      {99, true, 99},
      {1'234, true, 1'230},
      {123'456, true, 123'000},
      {-5'678, false, -5'678},
      {-5'678, true, -5'678},
      {std::numeric_limits<std::int64_t>::max(), false, 9'200'000'000'000'000'000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UnitPrefix::SetNearLongOrder(c.value, c.orderThree), c.expected) << c.value << " three=" << c.orderThree;
}

}  // namespace
