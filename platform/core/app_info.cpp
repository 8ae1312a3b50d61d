/*
 * Path helpers whose disk queries use an error_code, so failure yields false instead of a
 * filesystem exception.
 */
#include "platform/core/app_info.h"

#include <filesystem>
#include <system_error>

namespace plat {

bool EnsureDirectory(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories also returns false for a folder that already exists, so success is judged
  // by looking afterwards.
  return std::filesystem::is_directory(path, ec);
}

std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace plat
