#pragma once
// Kinds of level and ways of showing progress. Stored as 32-bit integers, so
// the values are fixed.
#include <cstdint>

namespace Quenvo {

enum class LevelType : std::int32_t { Normal = 0, Bonus = 1, Boss = 2 };

enum class LevelProgressionType : std::int32_t { None = 0, Bar = 1, Step = 2 };

}  // namespace Quenvo
