#include "platform/core/frame_pacer.h"

#include <algorithm>

namespace plat {

double FramePacer::SecondsToWait(double frameStart, double now, int targetFps) {
  if (targetFps <= 0) return 0.0;
  return std::max(0.0, frameStart + 1.0 / targetFps - now);
}

bool FramePacer::Due(double now, int targetFps) {
  if (targetFps <= 0 || lastFrame_ < 0.0) {
    lastFrame_ = now;
    return true;
  }
  const double period = 1.0 / targetFps;
  // A quarter of the period (at most 2 ms) of slack for the display's jitter.
  const double slack = std::min(0.002, period * 0.25);
  if (now - lastFrame_ < period - slack) return false;
  lastFrame_ = now;
  return true;
}

}  // namespace plat
