/*
 * Gives windowed runs the SDL URL opener; either flag, headless or offscreen, is enough to leave
 * the backend untouched.
 */
#include "app/system_services.h"

#include <memory>

#include "platform/services/sdl_url_opener.h"
#include "platform/services/url_opener.h"

void InstallSystemServices(const CommandLine& cl) {
  const bool window = !cl.headless && !cl.offscreen;
  if (window) plat::Url::SetBackend(std::make_shared<plat::SdlUrlOpener>());
}
