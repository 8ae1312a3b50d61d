#pragma once
// LevelGenerator: the levels past the shipped road. Each candidate of a level
// is drawn from a random source seeded by the level number and the candidate
// index alone, so level N's candidates are the same on every device and in
// every build. A candidate keeps to the rules of the shipped levels: cells
// below the digging disc's diameter, the pit's three walls, a few inner walls,
// ground in islands, stones whose hardness grows with the level, gates and
// enemies now and then, and the colours of the world it falls in.
//
// Its win threshold is only a first guess: the game proves each candidate by
// playing it before it is served and sets the threshold from what was dug.
#include <cstdint>
#include <string>

#include "gameplay/terrain/level_description.h"
#include "sdk/levels/level_type.h"

// SplitMix64: our own generator and our own draws, so the same seed gives the
// same level whatever standard library the game was built with.
class LevelRandom {
 public:
  explicit LevelRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in [0, 1).
  double Unit();
  // Uniform integer in [min, max], both included; min when max <= min.
  int Between(int min, int max);
  // Uniform in [min, max], in whole thousandths.
  float Between(float min, float max);
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

// What the road says about the level to generate.
struct GeneratedLevelKind {
  std::int32_t levelNumber = 31;  // the player's level number, from 1
  Quenvo::LevelType type = Quenvo::LevelType::Normal;
  int stepIndex = 0;   // the level's place in its world
  int worldIndex = 0;  // picks the world's colours
};

struct LevelGenerator {
  // Candidate `candidate` (0, 1, ...) of the level. The last candidates get
  // plainer: fewer stones, no inner walls, no enemies.
  static LevelDescription Generate(const GeneratedLevelKind& kind, int candidate);
  // "generated_031": the template a generated level is registered under.
  static std::string TemplateName(std::int32_t levelNumber);

  // Candidates tried before the plainest one is taken whatever it digs.
  static constexpr int kCandidates = 4;
  // The hardest stone: a fully merged unit (shown level 7) breaks it.
  static constexpr int kHardestStone = 7;
};
