#pragma once
// Window: the base of every window the window system opens by id. The system
// calls Initialize with the window's parameters (false: the window refuses to
// open), then Open; Close hides it again. Subclasses extend each step after
// calling the base one, and the component's enable and disable hooks.
//
// Open and close animations run on unscaled time, so a window opened over a
// paused game still animates.
#include <functional>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/event.h"
#include "platform/publisher/interface_node.h"
#include "platform/publisher/parameter_container.h"
#include "platform/publisher/window_modes.h"

namespace plat {

class Window : public InterfaceNode {
 public:
  AudioClipPtr openSound;           // played on an open with sound
  float animationDuration = 0.18f;  // seconds of unscaled time
  float closedScale = 0.85f;        // the scale the animation starts from and returns to

  virtual bool Initialize(WindowOpenMode openMode, const ParameterContainer& parameters,
                          std::function<void()> onRefreshed);
  virtual void Open(const std::string& sourceForAnalytics, bool playSound, bool playAnimation);
  virtual void Close(WindowCloseMode mode, bool animate);

  bool IsOpen() const { return open_; }
  WindowOpenMode OpenMode() const { return openMode_; }
  const std::string& OpenSource() const { return source_; }
  // Tells whoever opened the window that its content changed.
  void NotifyRefreshed() const {
    if (onRefreshed_) onRefreshed_();
  }

  // (window, how it was closed, whether the close is animated); raised when the window stops being open.
  Event<Window&, WindowCloseMode, bool> OnClosed{"Window.OnClosed"};

 private:
  Routine Animate(float from, float to, bool hideAtEnd);
  void SetAnimatedScale(float s);

  bool open_ = false;
  WindowOpenMode openMode_ = WindowOpenMode::Overlay;
  std::string source_;
  std::function<void()> onRefreshed_;
  RoutineHandle animation_;
};

}  // namespace plat
