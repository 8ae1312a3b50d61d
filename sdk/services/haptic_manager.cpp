/*
 * Forwards haptic pulses to the back end unless the saved vibration switch is off; without a
 * record they play.
 */
#include "sdk/services/haptic_manager.h"

#include "platform/core/clock.h"
#include "platform/services/haptics.h"
#include "sdk/save/save_manager.h"

namespace Quenvo {
namespace {
bool VibrationOn() { return !SaveManager::saveContainer || SaveManager::saveContainer->settings.isVibrationsOn; }
}  // namespace

void HapticManager::CallHaptic(HapticTypes _hapticType) {
  if (!VibrationOn()) return;
  plat::Haptics::Backend().Play(static_cast<plat::HapticPattern>(_hapticType), /*fallbackToVibration=*/false);
}

void HapticManager::CallHapticOnRepeat(HapticTypes _hapticType, float repeatDelay) {
  const float now = plat::Time::time();
  // With a delay of 0.1 and the last pulse at 2.0, a call at 2.05 is dropped and one at 2.2
  // passes.
  if (!(now > lastTimeUsed + repeatDelay)) return;
  lastTimeUsed = now;
  CallHaptic(_hapticType);
}

}  // namespace Quenvo
