/*
 * Puts 65 into the clock's target frame rate; at load only if that is zero or less.
 */
#include "sdk/services/default_frame_rate.h"

#include "platform/core/clock.h"

namespace Quenvo {

void DefaultFrameRate::SetDefaultFrameRate() { plat::Time::setTargetFrameRate(kFrameRate); }

void DefaultFrameRate::RunAtLoad() {
  if (plat::Time::targetFrameRate() <= 0) SetDefaultFrameRate();
}

}  // namespace Quenvo
