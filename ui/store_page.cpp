/*
 * Builds a store link by appending the bundle id to one of two prefixes, escaping as it goes, and
 * picks the prefix by asking the URL backend whether it opens store links.
 */
#include "ui/store_page.h"

#include "platform/services/url_opener.h"

namespace Quenvo {
namespace {
bool PackageChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

std::string WithId(const char* prefix, std::string_view bundleId) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = prefix;
  for (char c : bundleId) {
    if (PackageChar(c)) {
      url += c;
      continue;
    }
    // A plain char may be signed, and a negative value would index outside kHex. A '-' is byte
    // 0x2D and comes out as "%2D".
    const auto byte = static_cast<unsigned char>(c);
    url += '%';
    url += kHex[byte >> 4];
    url += kHex[byte & 0x0f];
  }
  return url;
}
}  // namespace

std::string StorePage::Url(std::string_view bundleId) { return WithId(kPrefix, bundleId); }
std::string StorePage::WebUrl(std::string_view bundleId) { return WithId(kWebPrefix, bundleId); }

std::string StorePage::ForThisDevice(std::string_view bundleId) {
  return plat::Url::Backend().OpensStoreLinks() ? Url(bundleId) : WebUrl(bundleId);
}

}  // namespace Quenvo
