#include "ui/store_page.h"

namespace Quenvo {
namespace {
bool PackageChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}
}  // namespace

std::string StorePage::Url(std::string_view bundleId) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = kPrefix;
  for (char c : bundleId) {
    if (PackageChar(c)) {
      url += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    url += '%';
    url += kHex[byte >> 4];
    url += kHex[byte & 0x0f];
  }
  return url;
}

}  // namespace Quenvo
