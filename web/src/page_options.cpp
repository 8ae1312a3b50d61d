/*
 * Reads the arguments as pairs of a key and its value and fills a CommandLine, leaving fields no
 * option names at their defaults. Parsing stops at the first bad pair with a message in `error`.
 * An option given twice keeps its last value.
 */
#include "web/src/page_options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

template <typename T>
bool Number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text has to be the number: "12px" stops at 'p' and is refused, as is an empty text.
  return ec == std::errc() && ptr == end;
}

bool Size(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  return x != std::string_view::npos && Number(text.substr(0, x), w) && Number(text.substr(x + 1), h) && w > 0 &&
         h > 0;
}

}  // namespace

std::optional<CommandLine> ParsePageOptions(int argc, const char* const* argv, std::string& error) {
  CommandLine cl;
  for (int i = 1; i < argc; i += 2) {
    const std::string_view key = argv[i];
    if (i + 1 >= argc) {
      error = std::string(key) + " needs a value";
      return std::nullopt;
    }
    const std::string_view value = argv[i + 1];
    bool ok = true;
    if (key == "--scene") {
      cl.scene = value;
    } else if (key == "--seed") {
      ok = Number(value, cl.seed);
      cl.seedGiven = ok;
    } else if (key == "--size") {
      ok = Size(value, cl.width, cl.height);
    } else if (key == "--fixed-dt") {
      float dt = 0.f;
      // from_chars also accepts "nan", which fails the comparison with zero and so is refused.
      ok = Number(value, dt) && dt > 0.f;
      cl.fixedDt = dt;
    } else {
      error = std::string(key) + ": not an option of the page (--scene, --seed, --size, --fixed-dt)";
      return std::nullopt;
    }
    if (!ok) {
      error = std::string(key) + ": bad value '" + std::string(value) + "'";
      return std::nullopt;
    }
  }
  return cl;
}
