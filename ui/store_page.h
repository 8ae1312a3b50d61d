#pragma once
// StorePage: the address of the game's page in the phone's store, built from
// the bundle id of the build settings. The id is designer data, but it ends up
// in a link the system opens, so anything outside the characters a package
// name may hold is percent-encoded rather than passed through.
#include <string>
#include <string_view>

namespace Quenvo {

struct StorePage {
  // The store app's own link, for a phone that has the store app.
  static constexpr const char* kPrefix = "market://details?id=";
  // The same page on the store's web site, for a desktop or a browser.
  static constexpr const char* kWebPrefix = "https://play.google.com/store/apps/details?id=";
  static std::string Url(std::string_view bundleId);
  static std::string WebUrl(std::string_view bundleId);
  // The form the installed URL opener can open.
  static std::string ForThisDevice(std::string_view bundleId);
};

}  // namespace Quenvo
