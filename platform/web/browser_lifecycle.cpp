#ifdef __EMSCRIPTEN__
#include "platform/web/browser_lifecycle.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/core/engine.h"
#include "platform/web/browser_storage.h"

namespace {

plat::BrowserLifecycle* current = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void burrowers_page_hidden(int hidden) {
  if (current) current->PageHidden(hidden != 0);
}

// Added once for the page's life; with no lifecycle they do nothing.
// visibilitychange covers switching away; pagehide also covers a page closed
// or reloaded while in view, which not every browser reports as hidden first.
EM_JS(void, web_lifecycle_listen, (), {
  if (Module['lifecycleListening']) return;
  Module['lifecycleListening'] = true;
  const report = function(hidden) { Module['_burrowers_page_hidden'](hidden ? 1 : 0); };
  document.addEventListener('visibilitychange', function() { report(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function() { report(true); });
  window.addEventListener('pageshow', function(e) {
    if (e.persisted && document.visibilityState !== 'hidden') report(false);
  });
});

namespace plat {

BrowserLifecycle::BrowserLifecycle(Engine& engine, BrowserStorage& storage) : engine_(engine), storage_(storage) {
  current = this;
  web_lifecycle_listen();
  SDL_AddEventWatch(&BrowserLifecycle::Watch, this);
}

BrowserLifecycle::~BrowserLifecycle() {
  SDL_DelEventWatch(&BrowserLifecycle::Watch, this);
  if (current == this) current = nullptr;
}

void BrowserLifecycle::PageHidden(bool hidden) {
  if (hidden && !hidden_) {
    hidden_ = true;
    engine_.NotifyPause(true);
    storage_.WriteNow();
  } else if (hidden) {
    storage_.SyncIfChanged();  // hidden first, then left: only what changed since
  } else if (hidden_) {
    hidden_ = false;
    engine_.NotifyPause(false);
  }
}

int BrowserLifecycle::Watch(void* self, SDL_Event* event) {
  auto& me = *static_cast<BrowserLifecycle*>(self);
  if (event->type == SDL_APP_TERMINATING) {
    me.engine_.NotifyQuit();
    me.storage_.WriteNow();
  }
  return 0;
}

}  // namespace plat
#endif  // __EMSCRIPTEN__
