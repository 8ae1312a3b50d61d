#pragma once
// UnitPrefix: short number notations for counters that may grow large.
#include <cstdint>
#include <string>

namespace Quenvo {

class UnitPrefix {
 public:
  // Up to 999 (negatives included) the plain digits; above, the value in
  // thousands ("k"), millions ("M"), then G, T, P and E, with at most two
  // decimals and no trailing zeros: 1500 gives "1.5k", 999999 gives "1000k".
  static std::string SetMetricPrefix(std::int64_t value);
  // Truncates towards zero to the leading two digits (three with
  // `orderThree`); values of fewer digits and negative values come back as
  // they are: 9999 gives 9900, 1234 with orderThree gives 1230.
  static std::int64_t SetNearLongOrder(std::int64_t value, bool orderThree);
};

}  // namespace Quenvo
