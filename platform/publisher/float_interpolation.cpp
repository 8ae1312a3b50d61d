/*
 * Runs a linear ease as a routine that adds up frame times and reports each step to a callback.
 */
#include "platform/publisher/float_interpolation.h"

#include <algorithm>

#include "platform/core/clock.h"

namespace plat {

Routine InterpolateFloat(float from, float to, float duration, std::function<void(float)> onStep,
                         InterpolationClock clock) {
  if (duration <= 0.f) {
    if (onStep) onStep(to);
    co_return;
  }
  float elapsed = 0.f;
  if (onStep) onStep(from);
  while (elapsed < duration) {
    co_await NextFrame();
    elapsed += clock == InterpolationClock::Scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
    // Capped so that an overlong last frame still lands on `to`: 0.6 s elapsed of 0.5 gives 1, not
    // 1.2.
    const float t = std::min(elapsed / duration, 1.f);
    if (onStep) onStep(from + (to - from) * t);
  }
}

}  // namespace plat
