#pragma once
// Text forms of the save file's values. They follow the object serialiser the
// save format comes from, so files written by either side read back the same:
// floats in the shortest form that reads back to the same value, switching to
// an exponent ("1E-05", "3.4028235E+38") where that serialiser does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quenvo {

struct XmlValues {
  static std::string FormatFloat(float value);
  static std::string FormatBool(bool value) { return value ? "true" : "false"; }

  // Each parser trims surrounding XML whitespace and returns nothing when the
  // text is not a value of that type.
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<bool> ParseBool(std::string_view text);
  static std::optional<std::int32_t> ParseInt32(std::string_view text);
  static std::optional<std::int64_t> ParseInt64(std::string_view text);
};

}  // namespace Quenvo
