#include "ui/unit_prefix.h"

#include <cstdio>
#include <cstdlib>

namespace Quenvo {
namespace {

struct Prefix {
  std::int64_t below;  // first value past this prefix's range
  float divisor;
  char suffix;
};

constexpr Prefix kPrefixes[] = {
    {1'000'000LL, 1e3f, 'k'},
    {1'000'000'000LL, 1e6f, 'M'},
    {1'000'000'000'000LL, 1e9f, 'G'},
    {1'000'000'000'000'000LL, 1e12f, 'T'},
    {1'000'000'000'000'000'000LL, 1e15f, 'P'},
};
constexpr Prefix kLast{0, 1e18f, 'E'};

// The quotient written as a decimal with at most two decimals, trailing zeros
// dropped. A single-precision value only carries seven significant digits, so
// it is first cut to seven and then rounded half away from zero: 999.999
// reads as 1000, not as 999.99 from the binary tail.
std::string TwoDecimals(float q) {
  char sci[32];
  std::snprintf(sci, sizeof sci, "%.6e", static_cast<double>(q));
  // sci is "d.dddddde+XX": seven digits m and the exponent e, so q = m * 10^(e - 6).
  std::int64_t m = sci[0] - '0';
  for (int i = 2; i < 8; ++i) m = m * 10 + (sci[i] - '0');
  const int e = std::atoi(sci + 9);
  // Hundredths: m * 10^(e - 4), rounded.
  std::int64_t hundredths = m;
  if (e >= 4) {
    for (int i = 0; i < e - 4; ++i) hundredths *= 10;
  } else {
    std::int64_t p = 1;
    for (int i = 0; i < 4 - e; ++i) p *= 10;
    hundredths = (m + p / 2) / p;
  }
  std::string out = std::to_string(hundredths / 100);
  const int cents = static_cast<int>(hundredths % 100);
  if (cents != 0) {
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
  }
  return out;
}

}  // namespace

std::string UnitPrefix::SetMetricPrefix(std::int64_t value) {
  if (value <= 999) return std::to_string(value);
  const Prefix* chosen = &kLast;
  for (const Prefix& p : kPrefixes)
    if (value < p.below) {
      chosen = &p;
      break;
    }
  const float q = static_cast<float>(value) / chosen->divisor;
  return TwoDecimals(q) + chosen->suffix;
}

std::int64_t UnitPrefix::SetNearLongOrder(std::int64_t value, bool orderThree) {
  const std::int64_t limit = orderThree ? 1000 : 100;
  if (value < limit) return value;  // negatives included
  std::int64_t unit = 1;
  while (value / unit >= limit) unit *= 10;
  return value / unit * unit;
}

}  // namespace Quenvo
