/*
 * Routes haptic calls to a back end kept in a module of the current engine, made on first use with
 * a recorder inside. The recorder stamps pulses with game time, or 0 when no engine is current.
 */
#include "platform/services/haptics.h"

#include "platform/core/engine.h"

namespace plat {
namespace {
struct HapticsModule final : EngineModule {
  std::shared_ptr<HapticsBackend> backend = std::make_shared<RecordingHaptics>();
};
HapticsModule& Module() {
  Engine& e = Engine::Current();
  if (auto* m = e.FindModule<HapticsModule>()) return *m;
  return e.AddModule<HapticsModule>();
}
}  // namespace

void RecordingHaptics::Play(HapticPattern pattern, bool /*fallbackToVibration*/) {
  const float t = Engine::HasCurrent() ? Engine::Current().time().time : 0.f;
  pulses_.push_back(HapticPulse{t, pattern});
  // The 257th pulse pushes out the oldest, but total_ still counts it and so can exceed
  // pulses_.size().
  if (pulses_.size() > kKeptPulses) pulses_.pop_front();
  ++total_;
}

HapticsBackend& Haptics::Backend() { return *Module().backend; }
void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
  Module().backend = backend ? std::move(backend) : std::make_shared<RecordingHaptics>();
}
RecordingHaptics* Haptics::Recorder() { return dynamic_cast<RecordingHaptics*>(Module().backend.get()); }

}  // namespace plat
