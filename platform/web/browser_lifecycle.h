#pragma once
// BrowserLifecycle: the page's comings and goings as the engine's pause and
// quit. A page that is hidden (another tab, another app on a phone) or being
// left (closed, reloaded, navigated away) may get no further frame, so the
// page's own events are taken as they happen, not from a frame's queue:
//
//   hidden, pagehide   the engine pauses (the save manager writes its file) and
//                      the persistent folder is written to IndexedDB at once
//   shown again        the engine resumes (a page the browser kept and brought
//                      back counts as shown)
//   terminating        the engine quits (the save manager writes) and the
//                      folder is written at once
//
// The browser may close the page before a write ends; the folder then keeps
// the last whole write (see BrowserStorage). One lifecycle at a time.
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

  // From the page's listeners: the page was hidden or left (true), or shown (false).
  void PageHidden(bool hidden);

 private:
  static int Watch(void* self, SDL_Event* event);
  Engine& engine_;
  BrowserStorage& storage_;
  bool hidden_ = false;
};

}  // namespace plat
