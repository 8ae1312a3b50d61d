#pragma once
// A float eased linearly from one value to another over time, one step per
// frame. On the game clock a paused game (time scale 0) holds the value where it
// is; on the unscaled clock it runs on regardless (windows opened over a pause).
#include <functional>

#include "platform/core/routine.h"

namespace plat {

enum class InterpolationClock { Scaled, Unscaled };

// Calls `onStep` with the value at each frame, ends after calling it with `to`.
// A duration of zero or less makes one step straight to `to`.
Routine InterpolateFloat(float from, float to, float duration, std::function<void(float)> onStep,
                         InterpolationClock clock = InterpolationClock::Scaled);

}  // namespace plat
