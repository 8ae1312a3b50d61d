#pragma once
// The direction type of a board unit. The save record stores it as a float in
// the `w` of a unit record, so the values are fixed.
#include <cstdint>

enum class EnumUnitType : std::int32_t { DiagLeft = 0, Straight = 1, DiagRight = 2 };
