#pragma once
// BrowserLifecycle: the page's comings and goings as the engine's pause and
// quit. A page that is hidden (another tab, another app on a phone) stops
// getting frames at once, so SDL's notices are taken as they happen, not from
// the next frame's queue:
//
//   hidden       the engine pauses (the save manager writes) and the persistent
//                folder is written back at once
//   shown        the engine resumes
//   unloading    the engine quits (the save manager writes) and the folder is
//                written back; the browser may close the page before that ends
//
// Web back end (Emscripten builds only).
union SDL_Event;

namespace plat {

class BrowserStorage;
class Engine;

class BrowserLifecycle {
 public:
  BrowserLifecycle(Engine& engine, BrowserStorage& storage);
  ~BrowserLifecycle();
  BrowserLifecycle(const BrowserLifecycle&) = delete;
  BrowserLifecycle& operator=(const BrowserLifecycle&) = delete;

 private:
  static int Watch(void* self, SDL_Event* event);
  Engine& engine_;
  BrowserStorage& storage_;
  bool hidden_ = false;
};

}  // namespace plat
