#pragma once
// ShopWindow: the shop, an item gallery inside a window; the gallery opens and
// closes with it.
#include "platform/publisher/window.h"

namespace plat {
class ItemGallery;
}

class ShopWindow : public plat::Window {
 public:
  plat::ItemGallery* m_uiGallery = nullptr;

  bool Initialize(plat::WindowOpenMode openMode, const plat::ParameterContainer& parameters,
                  std::function<void()> onRefreshed) override;
  void Open(const std::string& sourceForAnalytics, bool playSound, bool playAnimation) override;
  void Close(plat::WindowCloseMode mode, bool animate) override;
};
