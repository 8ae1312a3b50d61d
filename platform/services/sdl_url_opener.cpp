/*
 * Turns SDL's zero-on-success result into true and clears the previous error on success.
 */
#include "platform/services/sdl_url_opener.h"

#include <SDL.h>

namespace plat {

bool SdlUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) {
    lastError_.clear();
    return true;
  }
  lastError_ = SDL_GetError();
  return false;
}

}  // namespace plat
