#ifdef __EMSCRIPTEN__
#include "platform/web/browser_url_opener.h"

#include <emscripten.h>

// The address travels as a string argument, never pasted into script text.
EM_JS(void, burrowers_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

namespace plat {

bool BrowserUrlOpener::Open(const std::string& url) {
  burrowers_open_in_new_tab(url.c_str());
  return true;
}

}  // namespace plat
#endif  // __EMSCRIPTEN__
