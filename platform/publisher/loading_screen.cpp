/*
 * Keeps the node active and marked as shown for the whole of both awaited animations, opening and
 * closing alike.
 */
#include "platform/publisher/loading_screen.h"

#include "platform/core/node.h"

namespace plat {

Routine LoadingScreen::Open() {
  shown_ = true;
  node().SetActive(true);
  co_await FadeIn();
}

Routine LoadingScreen::Close() {
  co_await FadeOut();
  shown_ = false;
  node().SetActive(false);
}

Routine LoadingScreen::FadeIn() { co_return; }
Routine LoadingScreen::FadeOut() { co_return; }

}  // namespace plat
