/*
 * Reads the POSIX per-thread CPU clock and folds seconds and nanoseconds into one double.
 */
#include "platform/render/cpu_clock.h"

#include <ctime>

namespace plat {

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace plat
