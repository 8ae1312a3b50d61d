/*
 * Looks levels up by pointer and steps through them in a ring.
 */
#include "platform/publisher/level_collection.h"

namespace plat {

bool LevelCollection::TryGetLevelIndex(const LevelDescription* level, int& index) const {
  index = -1;
  if (!level) return false;
  for (std::size_t i = 0; i < levels_.size(); ++i)
    if (levels_[i].get() == level) {
      index = static_cast<int>(i);
      return true;
    }
  return false;
}

bool LevelCollection::TryGetNextLevel(const LevelDescription* level, LevelDescriptionPtr& next) const {
  next.reset();
  int index = -1;
  if (!TryGetLevelIndex(level, index)) return false;
  // Wraps round: of three levels, index 2 leads to (2 + 1) % 3 = 0, and a lone level follows
  // itself.
  next = levels_[(static_cast<std::size_t>(index) + 1) % levels_.size()];
  return true;
}

}  // namespace plat
