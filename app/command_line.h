#pragma once
// The command line of `burrowers`; the option spellings are a contract that
// scripts and checks rely on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::string scene = "game";
  std::string dataDir;  // empty: the platform's preference folder
  bool headless = false;
  bool offscreen = false;
  int width = 540;
  int height = 960;
  // Pixels a system UI covers at each edge (notch, gesture bar), as a phone reports them.
  int safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;
  double fixedDt = 0.0;  // 0: follow the wall clock (1/60 when headless or offscreen)
  long frames = -1;      // -1: until quit
  std::uint32_t seed = 1;
  bool seedGiven = false;
  std::string script;
  std::string screenshot;
  int botRuns = 0;
  std::string botStyle = "player";  // "player" | "simple"
  bool debug = false;  // testers' tools in a player build
};

// Parses argv. On bad arguments returns nullopt and writes one line to `error`;
// on --help writes the usage to `help` and returns nullopt with an empty error.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error, std::string& help);
