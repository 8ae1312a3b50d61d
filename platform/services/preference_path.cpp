/*
 * Asks SDL for the folder and copies the answer, because SDL's own buffer must go back through
 * SDL_free.
 */
#include "platform/services/preference_path.h"

#include <SDL.h>

namespace plat {

std::string PreferencePath(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) return {};
  std::string result(path);
  SDL_free(path);
  return result;
}

}  // namespace plat
