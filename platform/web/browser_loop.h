#pragma once
// RunBrowserLoop: hands the frame loop to the browser. `frame` runs once per
// animation frame, at the display's rate, until it returns false. The call
// returns at once: the page keeps the program alive, and `main` may return.
// Web back end (Emscripten builds only).
#include <functional>

namespace plat {

void RunBrowserLoop(std::function<bool()> frame);

}  // namespace plat
