#ifdef __EMSCRIPTEN__
#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/frame_pacer.h"

namespace plat {
namespace {

std::function<bool()>& Frame() {
  static std::function<bool()> frame;
  return frame;
}

// A display faster than the target frame rate skips the ticks the target does not need.
void Tick() {
  static FramePacer pacer;
  const int target = Engine::HasCurrent() ? Engine::Current().time().targetFrameRate : -1;
  if (!pacer.Due(emscripten_get_now() / 1000.0, target)) return;
  if (!Frame()()) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(std::function<bool()> frame) {
  Frame() = std::move(frame);
  // 0 frames per second: follow requestAnimationFrame (paced down to the
  // target frame rate in Tick). No simulated infinite
  // loop, so the caller's stack unwinds normally and its destructors do not run twice.
  emscripten_set_main_loop(Tick, 0, 0);
}

}  // namespace plat
#endif  // __EMSCRIPTEN__
