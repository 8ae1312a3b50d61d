// The level file's reader on any bytes: a level it accepts holds only finite
// numbers inside the ranges the game can hold; every refusal is one line
// starting with the file's name. Anything else (another exception, a crash)
// is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_check.h"
#include "gameplay/terrain/level_file.h"

using fuzzcheck::Require;

namespace {

constexpr const char* kName = "fuzz/level_fuzz.json";

// False for NaN and both infinities; the limit itself is still accepted, on either side of zero.
bool Within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }
bool Within(glm::vec3 v, float limit) { return Within(v.x, limit) && Within(v.y, limit) && Within(v.z, limit); }

// Aborts through Require on the first value out of range. The comparisons are written so that NaN
// fails them, which is why several fields need no separate finite test.
void CheckRanges(const LevelDescription& level) {
  Require(std::isfinite(level.gainPerBlock) && level.gainPerBlock >= 0.f, "gainPerBlock sound");
  Require(level.diggingPercentageToWin > 0.f && level.diggingPercentageToWin < 1.f, "threshold in (0, 1)");
  // Summed over all terrains in 64 bits, with the cast made before the multiplication, so that
  // large resolutions cannot overflow an int.
  long long blocks = 0;
  for (const TerrainDescription& t : level.terrains) {
    Require(Within(t.position, LevelFile::kMaxCoordinate), "terrain position in range");
    // The upper bound is exclusive here, unlike the resolution and depth limits below.
    Require(t.blockSize >= LevelFile::kMinBlockSize && t.blockSize < LevelFile::kMaxBlockSize, "blockSize in range");
    Require(t.resolutionX >= 1 && t.resolutionX <= LevelFile::kMaxResolution && t.resolutionY >= 1 &&
                t.resolutionY <= LevelFile::kMaxResolution,
            "resolution in range");
    Require(t.depth > 0.f && t.depth <= LevelFile::kMaxDepth, "depth in range");
    Require(t.simplifyEpsilonPercent >= 0.f && t.simplifyEpsilonPercent <= 100.f, "epsilon in range");
    Require(t.blockLayer >= 0 && t.blockLayer <= 31, "layer in range");
    blocks += static_cast<long long>(t.resolutionX) * t.resolutionY;
  }
  // The cap applies to the terrains together, so it can only be tested after the loop; a level
  // with no terrain must have been refused.
  Require(!level.terrains.empty() && blocks <= LevelFile::kMaxBlocks, "blocks within the cap");
  // Every block counts as paying gainPerBlock, and the gemstones add their own gains below; double
  // keeps the rounding of the sum small.
  double gains = static_cast<double>(blocks) * level.gainPerBlock;
  for (const WallDescription& w : level.walls) {
    Require(Within(w.position, LevelFile::kMaxCoordinate), "wall position in range");
    Require(Within(w.size, LevelFile::kMaxSize) && w.size.x > 0.f && w.size.y > 0.f && w.size.z > 0.f, "wall size");
  }
  for (const GemStoneDescription& g : level.gemstones) {
    Require(Within(g.position, LevelFile::kMaxCoordinate), "gemstone position in range");
    Require(g.Level >= 0 && g.Level <= 1000 && std::isfinite(g.gain) && g.gain >= 0.f, "gemstone values");
    gains += g.gain;
  }
  // The factor leaves one part in a million for rounding, since this sum may be added up in
  // another order or precision than the reader's: a total of 1,000,000 could read as 1,000,001 and
  // still pass.
  Require(gains <= LevelFile::kMaxGains * 1.000001, "the level's gains within the cap");
  for (const GateDescription& g : level.gates) Require(Within(g.position, LevelFile::kMaxCoordinate), "gate position");
  for (const EnemyDescription& e : level.enemies) {
    Require(Within(e.position, LevelFile::kMaxCoordinate), "enemy position");
    Require(e._maxHealth >= 1, "enemy health");
  }
  for (const ShootingBeatDescription& b : level.shootingBeats)
    Require(std::isfinite(b.time) && b.time >= 0.f && b.time <= LevelFile::kMaxBeatTime, "beat time in range");
}

}  // namespace

// The text is built from pointer and length, so zero bytes inside the input reach the parser
// instead of ending it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    CheckRanges(LevelFile::Parse(text, kName));
  } catch (const std::runtime_error& e) {
    fuzzcheck::OneLineNaming(e.what(), std::string(kName) + ": ");
  }
  return 0;
}
