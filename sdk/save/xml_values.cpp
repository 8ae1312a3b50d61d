/*
 * Turns floats into the save file's text and reads floats, booleans and integers back. FormatFloat
 * takes the shortest round-trip digits from std::to_chars and lays them out itself, plain or with
 * an exponent. The parsers trim the text and then need all that is left to be a value, giving
 * nothing for empty, malformed or out-of-range input. std::to_chars and std::from_chars ignore the
 * locale, so the decimal mark is a point on every machine.
 */
#include "sdk/save/xml_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Quenvo {
namespace {

// The serialiser keeps plain decimals while the number of integer digits does
// not exceed the larger of the digit count and the nine digits a float needs to
// round-trip, and while the first significant digit is at most four places
// after the point.
constexpr int kSingleRoundTripDigits = 9;
// 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes "1E-05".
constexpr int kLowestPlainScale = -3;

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  // std::from_chars takes no leading plus, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check turns away trailing text, as in "12.5" or "12abc"; the error check catches
  // overflow, so 3000000000 fails as 32-bit but passes as 64-bit.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string XmlValues::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0.f) return std::signbit(value) ? "-0" : "0";

  // Shortest round-trip digits, read off the scientific form "d.ddde±xx".
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const auto ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits += c;
  // std::atoi accepts the plus in "+03", and the std::string copy supplies the terminator that a
  // view lacks.
  const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
  const int digitCount = static_cast<int>(digits.size());
  // 1234.5 arrives as "1.2345e+03": digits "12345", exponent 3, scale 4, so the point goes after
  // the fourth digit.
  const int scale = exponent + 1;  // value = 0.digits x 10^scale

  std::string out = negative ? "-" : "";
  const int maxPlainDigits = digitCount > kSingleRoundTripDigits ? digitCount : kSingleRoundTripDigits;
  // 100000000 has scale 9 and is written in full; 1000000000 has scale 10 and becomes "1E+09".
  if (scale > maxPlainDigits || scale < kLowestPlainScale) {
    out += digits[0];
    if (digitCount > 1) out += "." + digits.substr(1);
    const int e = scale - 1;
    out += e < 0 ? "E-" : "E+";
    const int mag = e < 0 ? -e : e;
    if (mag < 10) out += '0';
    out += std::to_string(mag);
    return out;
  }
  if (scale <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  } else if (scale >= digitCount) {
    out += digits + std::string(static_cast<std::size_t>(scale - digitCount), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
  }
  return out;
}

std::optional<float> XmlValues::ParseFloat(std::string_view text) {
  text = Trim(text);
  // Infinity and NaN are valid results here, so a caller that needs a finite number has to check
  // for itself.
  if (text == "INF") return HUGE_VALF;
  if (text == "-INF") return -HUGE_VALF;
  if (text == "NaN") return std::nanf("");
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float value = 0.f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> XmlValues::ParseBool(std::string_view text) {
  text = Trim(text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<std::int32_t> XmlValues::ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> XmlValues::ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

}  // namespace Quenvo
