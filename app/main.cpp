// burrowers: plays the game, and drives it for tests, benchmarks and screenshots.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/run_app.h"

int main(int argc, char** argv) {
  std::string error, help;
  auto cl = ParseCommandLine(argc, argv, error, help);
  if (!cl) {
    if (!error.empty()) {
      std::fprintf(stderr, "burrowers: %s\n", error.c_str());
      return 2;
    }
    std::fputs(help.c_str(), stdout);
    return 0;
  }
  return RunApp(*cl);
}
