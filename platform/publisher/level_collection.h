#pragma once
// LevelCollection: an ordered list of levels. Levels are compared by identity,
// so two levels with the same name are still two levels.
#include <string>
#include <vector>

#include "platform/publisher/level_description.h"

namespace plat {

class LevelCollection {
 public:
  explicit LevelCollection(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void Add(LevelDescriptionPtr level) { levels_.push_back(std::move(level)); }
  std::size_t Count() const { return levels_.size(); }
  bool Empty() const { return levels_.empty(); }
  const LevelDescriptionPtr& At(std::size_t index) const { return levels_.at(index); }
  const std::vector<LevelDescriptionPtr>& Levels() const { return levels_; }

  // 0-based position of `level`; -1 and false when it is not in the collection.
  bool TryGetLevelIndex(const LevelDescription* level, int& index) const;
  // The level after `level`, the first one after the last; false (and `next`
  // cleared) when `level` is not in the collection.
  bool TryGetNextLevel(const LevelDescription* level, LevelDescriptionPtr& next) const;

 private:
  std::string name_;
  std::vector<LevelDescriptionPtr> levels_;
};

}  // namespace plat
