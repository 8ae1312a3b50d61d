/*
 * Runs the base window's step first in each override, then opens or closes the gallery if one is
 * set.
 */
#include "shell/shop_window.h"

#include "platform/publisher/item_gallery.h"

bool ShopWindow::Initialize(plat::WindowOpenMode openMode, const plat::ParameterContainer& parameters,
                            std::function<void()> onRefreshed) {
  plat::Window::Initialize(openMode, parameters, std::move(onRefreshed));
  return true;
}

void ShopWindow::Open(const std::string& sourceForAnalytics, bool playSound, bool playAnimation) {
  plat::Window::Open(sourceForAnalytics, playSound, playAnimation);
  if (m_uiGallery) m_uiGallery->Open();
}

void ShopWindow::Close(plat::WindowCloseMode mode, bool animate) {
  // Read before the base close can change it, so closing a window that is not open leaves the
  // gallery alone.
  const bool wasOpen = IsOpen();
  plat::Window::Close(mode, animate);
  if (wasOpen && m_uiGallery) m_uiGallery->Close();
}
