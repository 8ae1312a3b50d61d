/*
 * Turns level JSON into a LevelDescription, stopping at the first fault. Load and Parse differ in
 * where the JSON comes from and meet in FromDocument, which reads the root's fields, passes the
 * elements of each list to the matching Read function and finally checks the limits that need the
 * whole level. The Read functions share small range helpers, which fetch a value by key through
 * StrictJsonObject and report a bad one under that same key.
 */
#include "gameplay/terrain/level_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/data/json_document.h"
#include "platform/data/strict_json_object.h"
#include "platform/physics/layer_mask.h"

namespace {

using plat::JsonDocument;
using plat::StrictJsonObject;

// Default stream formatting keeps six significant digits, so 0.9f prints as 0.9 rather than its
// long double expansion, and a limit of 1000000 prints as 1e+06.
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Above 0 and at most `hi`.
float Positive(StrictJsonObject& o, const std::string& key, double hi, std::optional<double> fallback = std::nullopt) {
  const double v = o.Number(key, fallback);
  // The tests are written as negations so that NaN fails as well: it compares false with
  // everything, and a plain v <= 0 would let it through.
  if (!(v > 0.0)) o.Fail(key, "must be greater than 0, got " + Num(v));
  if (!(v <= hi)) o.Fail(key, "must be at most " + Num(hi) + ", got " + Num(v));
  return static_cast<float>(v);
}

// Works like Positive, but accepts 0 itself.
float NonNegative(StrictJsonObject& o, const std::string& key, double hi, std::optional<double> fallback = std::nullopt) {
  const double v = o.Number(key, fallback);
  if (!(v >= 0.0)) o.Fail(key, "must be 0 or more, got " + Num(v));
  if (!(v <= hi)) o.Fail(key, "must be at most " + Num(hi) + ", got " + Num(v));
  return static_cast<float>(v);
}

int IntegerIn(StrictJsonObject& o, const std::string& key, long long lo, long long hi,
              std::optional<long long> fallback = std::nullopt) {
  // The range is checked in long long before narrowing, so 3000000000 is refused rather than
  // wrapped into some other int. Both bounds must themselves fit in an int.
  const long long v = o.Integer(key, fallback);
  if (v < lo) o.Fail(key, "must be " + std::to_string(lo) + " or more, got " + std::to_string(v));
  if (v > hi) o.Fail(key, "must be at most " + std::to_string(hi) + ", got " + std::to_string(v));
  return static_cast<int>(v);
}

glm::vec3 Position(StrictJsonObject& o) { return o.Vec3Within("position", LevelFile::kMaxCoordinate); }

// A physics layer by name ("Block") or by number (0 to 31).
int Layer(StrictJsonObject& o, const std::string& key) {
  // A missing key gives null and skips both type tests, ending in IntegerIn, which has no fallback
  // to offer for it.
  const nlohmann::json* it = o.Find(key);
  if (it && it->is_string()) {
    const std::string name = o.String(key);
    const int layer = plat::LayerMask::NameToLayer(name);
    if (layer < 0) o.Fail(key, "no physics layer is named " + JsonDocument::Quoted(name));
    return layer;
  }
  // A number written as 3.0 is stored as floating point and is refused here, even though its value
  // is whole.
  if (it && !it->is_number_integer())
    o.Fail(key, "must be a layer name or a layer number, got " + StrictJsonObject::Shown(*it));
  return IntegerIn(o, key, 0, 31);
}

TerrainDescription ReadTerrain(StrictJsonObject& o) {
  TerrainDescription t;
  t.position = Position(o);
  t.blockSize = Positive(o, "blockSize", LevelFile::kMaxCoordinate);
  if (t.blockSize < LevelFile::kMinBlockSize)
    o.Fail("blockSize", "must be at least " + Num(LevelFile::kMinBlockSize) + ", got " + Num(t.blockSize));
  // Compares the narrowed float, which matters at the edge: 1.2 in the file becomes exactly 1.2f
  // and is refused, whereas as a double it would lie just below 1.2f and pass. The minimum is
  // inclusive, this maximum is not.
  if (t.blockSize >= LevelFile::kMaxBlockSize)
    o.Fail("blockSize", "must be below " + Num(LevelFile::kMaxBlockSize) + " (the digging disc's diameter), got " +
                            Num(t.blockSize));
  t.resolutionX = IntegerIn(o, "resolutionX", 1, LevelFile::kMaxResolution, 10);
  t.resolutionY = IntegerIn(o, "resolutionY", 1, LevelFile::kMaxResolution, 10);
  t.depth = Positive(o, "depth", LevelFile::kMaxDepth, 1.0);
  t.simplifyEpsilonPercent = NonNegative(o, "simplifyEpsilonPercent", 100.0);
  t.blockLayer = Layer(o, "blockLayer");
  // The struct's own default serves as the fallback, so the default colour is kept in one place.
  t.color = o.Color("color", t.color);
  return t;
}

WallDescription ReadWall(StrictJsonObject& o) {
  WallDescription w;
  w.position = Position(o);
  w.size = o.Vec3Within("size", LevelFile::kMaxSize);
  // One bad side is enough to refuse the wall: 0.5, 2, 0 fails. The negated form catches NaN too.
  if (!(w.size.x > 0.f && w.size.y > 0.f && w.size.z > 0.f)) o.Fail("size", "every side must be greater than 0");
  w.color = o.Color("color", w.color);
  return w;
}

GemStoneDescription ReadGemStone(StrictJsonObject& o) {
  GemStoneDescription g;
  g.position = Position(o);
  // Levels may run far past the number of stone colours, since GemColor wraps around its palette.
  g.Level = IntegerIn(o, "Level", 0, 1000);
  g.gain = NonNegative(o, "gain", LevelFile::kMaxGains);
  return g;
}

GateDescription ReadGate(StrictJsonObject& o) {
  GateDescription g;
  g._id = IntegerIn(o, "_id", 0, 1000000);
  g._multiplicator = IntegerIn(o, "_multiplicator", 1, 100);
  g.position = Position(o);
  return g;
}

EnemyDescription ReadEnemy(StrictJsonObject& o) {
  EnemyDescription e;
  e._maxHealth = IntegerIn(o, "_maxHealth", 1, 1000000000);
  e.position = Position(o);
  return e;
}

ShootingBeatDescription ReadBeat(StrictJsonObject& o) {
  ShootingBeatDescription b;
  b.time = NonNegative(o, "time", LevelFile::kMaxBeatTime);
  b.shooter = o.String("shooter");
  // The match is exact and case-sensitive, so "Units" is refused.
  if (b.shooter != "units" && b.shooter != "enemies")
    o.Fail("shooter", "must be \"units\" or \"enemies\", got " + JsonDocument::Quoted(b.shooter));
  return b;
}

LevelDescription FromDocument(const nlohmann::json& root, const std::string& path) {
  StrictJsonObject o(root, path);
  LevelDescription level;
  level.path = path;
  // "assets/levels/level_003.json" gives the name "level_003".
  level.name = std::filesystem::path(path).stem().string();
  level.gainPerBlock = NonNegative(o, "gainPerBlock", LevelFile::kMaxGains, 0.5);
  // Narrowed before the test below, so a value such as 0.99999999999, which rounds to 1 as a
  // float, is refused along with 1 itself.
  level.diggingPercentageToWin = static_cast<float>(o.Number("diggingPercentageToWin", 0.9));
  // A run is won when the share dug is strictly greater than this, and the
  // share never passes 1: at 1 the level could never be won.
  if (!(level.diggingPercentageToWin > 0.f && level.diggingPercentageToWin < 1.f))
    o.Fail("diggingPercentageToWin",
           "must be greater than 0 and below 1 (a level is won above it), got " + Num(level.diggingPercentageToWin));

  // Terrains are the one list that must be present. The test for an empty list after reading
  // covers a file that has the key but holds [].
  o.Require("terrains");
  o.Objects("terrains", [&](StrictJsonObject& e) { level.terrains.push_back(ReadTerrain(e)); });
  if (level.terrains.empty()) o.Fail("terrains", "must hold at least one terrain");
  o.Objects("walls", [&](StrictJsonObject& e) { level.walls.push_back(ReadWall(e)); });
  o.Objects("gemstones", [&](StrictJsonObject& e) { level.gemstones.push_back(ReadGemStone(e)); });
  o.Objects("gates", [&](StrictJsonObject& e) { level.gates.push_back(ReadGate(e)); });
  o.Objects("enemies", [&](StrictJsonObject& e) { level.enemies.push_back(ReadEnemy(e)); });
  o.Objects("shootingBeats", [&](StrictJsonObject& e) { level.shootingBeats.push_back(ReadBeat(e)); });
  // Has to follow the last read: a key first asked for after this point could not yet count as
  // known.
  o.Finish();

  // Limits of the whole level: what builds in well under a second, and gains
  // the end screen's counter and the wallet can add up exactly.
  long long blocks = 0;
  // Counts cells over all terrains together, in long long because the number of terrains has no
  // limit of its own. Two terrains of 64 by 64 make exactly 8192 and pass; one more cell fails.
  for (const TerrainDescription& t : level.terrains) blocks += static_cast<long long>(t.resolutionX) * t.resolutionY;
  if (blocks > LevelFile::kMaxBlocks)
    o.Fail("terrains", "the level's terrains hold " + std::to_string(blocks) + " blocks, at most " +
                           std::to_string(LevelFile::kMaxBlocks));
  // Each gain has passed its own limit already, but the sum can still exceed it: two blocks at
  // 600000 pass one by one and total 1200000, which fails.
  double gains = static_cast<double>(blocks) * level.gainPerBlock;
  for (const GemStoneDescription& g : level.gemstones) gains += g.gain;
  if (gains > LevelFile::kMaxGains)
    o.Fail("gainPerBlock", "the level's gains (every block and gemstone) would reach " + Num(gains) + ", at most " +
                               Num(LevelFile::kMaxGains));
  return level;
}

}  // namespace

LevelDescription LevelFile::Load(const std::string& path) { return FromDocument(JsonDocument::Load(path), path); }

LevelDescription LevelFile::Parse(const std::string& text, const std::string& path) {
  return FromDocument(JsonDocument::Parse(text, path), path);
}
