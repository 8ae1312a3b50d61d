#include "platform/publisher/window.h"

#include "platform/core/node.h"
#include "platform/publisher/float_interpolation.h"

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

Routine Window::Animate(float from, float to, bool hideAtEnd) {
  co_await InterpolateFloat(from, to, animationDuration, [this](float s) { SetAnimatedScale(s); },
                            InterpolationClock::Unscaled);
  SetAnimatedScale(1.f);
  animation_ = {};
  if (hideAtEnd) node().SetActive(false);
}

}  // namespace plat
