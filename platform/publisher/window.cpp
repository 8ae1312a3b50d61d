#include "platform/publisher/window.h"

#include "platform/core/node.h"
#include <algorithm>

#include "platform/core/clock.h"

namespace plat {

bool Window::Initialize(WindowOpenMode openMode, const ParameterContainer&, std::function<void()> onRefreshed) {
  openMode_ = openMode;
  onRefreshed_ = std::move(onRefreshed);
  return true;
}

void Window::Open(const std::string& sourceForAnalytics, bool playSound, bool playAnimation) {
  source_ = sourceForAnalytics;
  open_ = true;
  if (animation_) StopRoutine(animation_);
  animation_ = {};
  node().SetActive(true);
  node().SetAsLastSibling();  // drawn above the windows opened before it
  if (playSound && openSound) Audio::Backend().PlayOneShot(openSound, 1.f);
  if (playAnimation && animationDuration > 0.f)
    animation_ = StartRoutine(Animate(closedScale, 1.f, false));
  else
    SetAnimatedScale(1.f);
}

void Window::Close(WindowCloseMode mode, bool animate) {
  if (!open_) return;
  open_ = false;
  if (animation_) StopRoutine(animation_);
  animation_ = {};
  if (animate && animationDuration > 0.f && node().activeInHierarchy())
    animation_ = StartRoutine(Animate(1.f, closedScale, true));
  else
    node().SetActive(false);
  OnClosed.Raise(*this, mode, animate);
}

void Window::SetAnimatedScale(float s) { node().SetLocalScale(glm::vec3(s, s, 1.f)); }

// One flat routine, no nested one: a window closed mid-animation stops it by
// handle, and stopping a routine that waits on a child is best avoided.
Routine Window::Animate(float from, float to, bool hideAtEnd) {
  float elapsed = 0.f;
  SetAnimatedScale(from);
  while (elapsed < animationDuration) {
    co_await NextFrame();
    elapsed += Time::unscaledDeltaTime();
    SetAnimatedScale(from + (to - from) * std::min(elapsed / animationDuration, 1.f));
  }
  SetAnimatedScale(1.f);
  animation_ = {};
  if (hideAtEnd) node().SetActive(false);
}

}  // namespace plat
