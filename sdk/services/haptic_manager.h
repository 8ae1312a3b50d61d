#pragma once
// HapticManager: haptic pulses gated by the player's vibration switch, and a
// rate-limited form for callers that ask every frame.
#include <cstdint>

namespace Quenvo {

// Handed to the haptics back end unchanged; its patterns have the same order.
enum class HapticTypes : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

class HapticManager {
 public:
  // Game time of the last accepted repeated pulse; shared by every type and caller.
  static inline thread_local float lastTimeUsed = 0.f;

  static void CallHaptic(HapticTypes _hapticType);
  // Pulses only when more than `repeatDelay` seconds of game time have passed
  // since the last accepted call; the time moves on even with vibration off.
  static void CallHapticOnRepeat(HapticTypes _hapticType, float repeatDelay);

  static void ResetStatics() { lastTimeUsed = 0.f; }
};

}  // namespace Quenvo
