#pragma once
// StorePage: the address of the game's page in the phone's store, built from
// the bundle id of the build settings. The id is designer data, but it ends up
// in a link the system opens, so anything outside the characters a package
// name may hold is percent-encoded rather than passed through.
#include <string>
#include <string_view>

namespace Quenvo {

struct StorePage {
  static constexpr const char* kPrefix = "market://details?id=";
  static std::string Url(std::string_view bundleId);
};

}  // namespace Quenvo
