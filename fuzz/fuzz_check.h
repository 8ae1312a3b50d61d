#pragma once
// What every fuzz target checks besides "does not crash": a broken promise
// aborts with a line saying which, so libFuzzer keeps the input as a finding.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzcheck {

[[noreturn]] inline void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "promise broken: %s: %s\n", what, detail.c_str());
  std::abort();
}

inline void Require(bool holds, const char* what, const std::string& detail = {}) {
  if (!holds) Broken(what, detail);
}

// A refusal is one line that starts with the name of what was read.
inline void OneLineNaming(const std::string& message, const std::string& prefix) {
  Require(message.rfind(prefix, 0) == 0, "the refusal starts with the file's name", message);
  Require(message.find('\n') == std::string::npos && message.find('\r') == std::string::npos,
          "the refusal is one line", message);
  Require(message.size() < prefix.size() + 400, "the refusal is short", message);
}

}  // namespace fuzzcheck
