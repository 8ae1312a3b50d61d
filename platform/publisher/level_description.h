#pragma once
// LevelDescription: what the loading manager loads. A level names the scene
// builder that makes its content; games extend it with their own per-level data.
#include <memory>
#include <string>

namespace plat {

class LevelDescription {
 public:
  LevelDescription() = default;
  LevelDescription(std::string name, std::string sceneName) : name(std::move(name)), sceneName(std::move(sceneName)) {}
  virtual ~LevelDescription() = default;

  std::string name;       // shown to the player and used in reports
  std::string sceneName;  // the level scene registered with the loading manager
};

using LevelDescriptionPtr = std::shared_ptr<LevelDescription>;

}  // namespace plat
