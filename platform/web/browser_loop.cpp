#ifdef __EMSCRIPTEN__
#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <utility>

namespace plat {
namespace {

std::function<bool()>& Frame() {
  static std::function<bool()> frame;
  return frame;
}

void Tick() {
  if (!Frame()()) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(std::function<bool()> frame) {
  Frame() = std::move(frame);
  // 0 frames per second: follow requestAnimationFrame. No simulated infinite
  // loop, so the caller's stack unwinds normally and its destructors do not run twice.
  emscripten_set_main_loop(Tick, 0, 0);
}

}  // namespace plat
#endif  // __EMSCRIPTEN__
