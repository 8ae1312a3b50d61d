// The browser build has no PNG files to read or write: the page shows the
// game, screenshots are the browser's, and the test references stay on the
// desktop. These stand in for platform/render/png.cpp, which needs libpng, so
// that a screenshot asked of the page fails with a reason instead of the build.
#include <string>

#include "platform/render/png.h"

namespace plat {
namespace {

bool Unavailable(std::string* error) {
  if (error) *error = "PNG files are not available in the browser build";
  return false;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image&) { return {}; }
bool SavePng(const Image&, const std::string&, std::string* error) { return Unavailable(error); }
bool DecodePng(const std::uint8_t*, std::size_t, Image&, std::string* error) { return Unavailable(error); }
bool LoadPng(const std::string&, Image&, std::string* error) { return Unavailable(error); }

}  // namespace plat
