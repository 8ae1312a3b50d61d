#pragma once
// LevelDescription: one level template as designer data, validated. The level
// builder turns it into the level's node tree; content of other kinds (gates,
// enemies, shooting beats) is carried here for the builders that register for it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct TerrainDescription {
  glm::vec3 position{0.f};
  float blockSize = 0.5f;
  int resolutionX = 10;
  int resolutionY = 10;
  float depth = 1.f;
  float simplifyEpsilonPercent = 2.f;
  int blockLayer = 0;
  glm::vec4 color{0.55f, 0.38f, 0.22f, 1.f};
};

struct WallDescription {
  glm::vec3 position{0.f};
  glm::vec3 size{1.f};
  glm::vec4 color{0.8f, 0.8f, 0.85f, 1.f};
};

struct GemStoneDescription {
  glm::vec3 position{0.f};
  int Level = 1;
  float gain = 1.f;
};

struct GateDescription {
  int _id = 0;
  int _multiplicator = 2;
  glm::vec3 position{0.f};
};

struct EnemyDescription {
  int _maxHealth = 10;
  glm::vec3 position{0.f};
};

struct ShootingBeatDescription {
  float time = 0.f;      // seconds after the run starts
  std::string shooter;   // "units" or "enemies"
};

struct LevelDescription {
  std::string name;  // the template name: the file's stem
  std::string path;  // where it was read from, for messages
  float gainPerBlock = 0.5f;
  float diggingPercentageToWin = 0.9f;
  std::vector<TerrainDescription> terrains;
  std::vector<WallDescription> walls;
  std::vector<GemStoneDescription> gemstones;
  std::vector<GateDescription> gates;
  std::vector<EnemyDescription> enemies;
  std::vector<ShootingBeatDescription> shootingBeats;
};
