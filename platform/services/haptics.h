#pragma once
// Haptic pulses. The engine holds one HapticsBackend; until a device back end
// is installed it is a recorder that keeps every pulse with its time, so tests
// and a debug overlay can see what a phone would have felt.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace plat {

// The seven patterns a phone plays, plus None; the order is fixed.
enum class HapticPattern : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // `fallbackToVibration`: on devices without haptics, buzz the plain motor instead.
  virtual void Play(HapticPattern pattern, bool fallbackToVibration) = 0;
};

struct HapticPulse {
  float time = 0.f;  // game time of the pulse, in seconds
  HapticPattern pattern = HapticPattern::None;
};

class RecordingHaptics final : public HapticsBackend {
 public:
  static constexpr std::size_t kKeptPulses = 256;  // the overlay shows the latest; older ones drop

  void Play(HapticPattern pattern, bool fallbackToVibration) override;
  const std::deque<HapticPulse>& pulses() const { return pulses_; }
  std::size_t totalCount() const { return total_; }
  void Clear() {
    pulses_.clear();
    total_ = 0;
  }

 private:
  std::deque<HapticPulse> pulses_;
  std::size_t total_ = 0;
};

// The current engine's haptics back end.
struct Haptics {
  static HapticsBackend& Backend();
  // Installs a back end for the current engine; null restores a fresh recorder.
  static void SetBackend(std::shared_ptr<HapticsBackend> backend);
  // The back end when it is a recorder, else null.
  static RecordingHaptics* Recorder();
};

}  // namespace plat
