#pragma once
// SdlUrlOpener: the desktop's opener. SDL hands the address to the system's
// handler for web pages (xdg-open on Linux) as one argument of a new process,
// never through a shell, and does not wait for the browser.
#include "platform/services/url_opener.h"

namespace plat {

class SdlUrlOpener final : public UrlOpener {
 public:
  // False, with SDL's reason in lastError(), when the handler could not be started.
  bool Open(const std::string& url) override;
  const std::string& lastError() const { return lastError_; }

 private:
  std::string lastError_;
};

}  // namespace plat
