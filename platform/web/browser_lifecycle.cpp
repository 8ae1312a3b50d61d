#ifdef __EMSCRIPTEN__
#include "platform/web/browser_lifecycle.h"

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/web/browser_storage.h"

namespace plat {

BrowserLifecycle::BrowserLifecycle(Engine& engine, BrowserStorage& storage) : engine_(engine), storage_(storage) {
  SDL_AddEventWatch(&BrowserLifecycle::Watch, this);
}

BrowserLifecycle::~BrowserLifecycle() { SDL_DelEventWatch(&BrowserLifecycle::Watch, this); }

int BrowserLifecycle::Watch(void* self, SDL_Event* event) {
  auto& me = *static_cast<BrowserLifecycle*>(self);
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN && !me.hidden_) {
    me.hidden_ = true;
    me.engine_.NotifyPause(true);
    me.storage_.SyncIfChanged();
  } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN && me.hidden_) {
    me.hidden_ = false;
    me.engine_.NotifyPause(false);
  } else if (event->type == SDL_APP_TERMINATING) {
    me.engine_.NotifyQuit();
    me.storage_.SyncIfChanged();
  }
  return 0;
}

}  // namespace plat
#endif  // __EMSCRIPTEN__
