#pragma once
// DebugOverlay: a corner square that flashes in the pulse's colour each time
// a haptic pulse happens, so vibration can be seen on a desktop, with the
// pulse's name written beside it in block letters while it flashes. It watches the
// recording haptics back end by itself, and anyone may report a pulse with
// NotifyHaptic. F2 shows and hides it. The renderer owns one:
// Renderer::debugOverlay().
#include <array>
#include <cstddef>

#include "platform/input/input.h"
#include "platform/render/quad_painter.h"
#include "platform/render/render_overlay.h"

namespace plat {

class DebugOverlay final : public RenderOverlay {
 public:
  static constexpr int kPulseTypes = 7;  // Selection, Success, Warning, Failure, Light, Medium, Heavy
  static constexpr float kFlashSeconds = 0.3f;

  // A pulse of the given haptic type happened.
  void NotifyHaptic(int type);
  void SetVisible(bool visible) { visible_ = visible; }
  bool visible() const { return visible_; }
  // Once per frame: F2 toggles, new recorded pulses flash (when watching the
  // recorder), flashes fade with unscaled time.
  void Tick(const Input& input, float unscaledDeltaTime, bool watchRecorder);

  // The name written for a pulse type ("SUCCESS"), empty for an unknown type.
  static const char* PulseName(int type);

  int pulseCount() const { return pulses_; }
  int lastType() const { return lastType_; }
  float flash() const { return flash_; }  // 1 right after a pulse, 0 once faded
  int drawCalls() const { return visible_ ? painter_.drawCalls() : 0; }

  void DrawOverlay(int pixelWidth, int pixelHeight) override;
  int OverlayOrder() const override { return 1 << 20; }  // above every UI layer
  void OnRendererShutdown() override { painter_.ReleaseGpu(); }

 private:
  QuadPainter painter_;
  bool visible_ = false;
  int pulses_ = 0;
  int lastType_ = -1;
  float flash_ = 0.f;
  std::size_t recorded_ = 0;  // recorder pulses seen so far
};

}  // namespace plat
