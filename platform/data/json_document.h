#pragma once
// Parsing designer JSON so that no file can crash or hang start-up: nesting
// is limited before the parser sees it (deep values would overflow the stack
// when printed or freed), every parser exception becomes one line that starts
// with the file's name, and whatever the file wrote is printed escaped and
// shortened, so a message is always one short line.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace plat {

struct JsonDocument {
  // Arrays and objects inside each other deeper than this are refused.
  static constexpr int kMaxDepth = 32;
  // Longest text of a value or a key quoted in a message.
  static constexpr std::size_t kShownLength = 40;

  // Parses `text`, the contents of `path`. Throws std::runtime_error
  // "<path>: not valid JSON: ..." or "<path>: nested deeper than 32 levels".
  static nlohmann::json Parse(std::string_view text, const std::string& path);
  // The whole file at `path`, parsed ("<path>: cannot open the file" when it cannot be read).
  static nlohmann::json Load(const std::string& path);

  // A value as written in the file, shortened, on one line.
  static std::string Shown(const nlohmann::json& value);
  // A name or text from the file in double quotes, control characters and
  // bytes that are not UTF-8 escaped, shortened.
  static std::string Quoted(std::string_view text);
  // The same between single quotes ('Ingame'), for names in messages that quote them so.
  static std::string SingleQuoted(std::string_view text);
  // A key from the file as a field name in a message: as it is when short and
  // plainly printable, else Quoted.
  static std::string Name(std::string_view key);
};

}  // namespace plat
