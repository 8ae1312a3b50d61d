#pragma once
// A whole file's bytes, or "" when it cannot be read: for comparing files
// before and after (a save that must stay byte for byte the same).
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport
