#pragma once
// BrowserUrlOpener: the page's opener. The address opens in a new tab, with
// no handle back to the game's page ("noopener"), so the store page can
// neither script nor navigate the game. Browsers allow this only shortly
// after a tap, which is when "Rate now" asks.
//
// Web back end (Emscripten builds only).
#include "platform/services/url_opener.h"

namespace plat {

class BrowserUrlOpener final : public UrlOpener {
 public:
  // With "noopener" the browser gives no window back, so a blocked pop-up
  // cannot be told from an opened one: true means the request was made.
  bool Open(const std::string& url) override;
};

}  // namespace plat
