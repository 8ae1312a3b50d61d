#pragma once
// WindowSystem: opens registered windows by id and keeps track of what is
// open. A window whose Initialize refuses its parameters is not shown, and the
// caller gets none. Windows opened onto the stack are the ones the back
// button closes, topmost first. The last system created is Instance.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/publisher/parameter_container.h"
#include "platform/publisher/window.h"
#include "platform/publisher/window_modes.h"

namespace plat {

struct WindowOpenRequest {
  std::string sourceForAnalytics;
  WindowOpenMode mode = WindowOpenMode::Overlay;
  bool addToStack = false;
  bool playSound = true;
  bool playAnimation = true;
};

class WindowSystem : public Component {
 public:
  static WindowSystem* Instance() { return instance_; }

  // A window registered under an id it already had replaces the old one.
  void RegisterWindow(const std::string& windowId, Window* window);
  Window* FindWindow(const std::string& windowId) const;

  // The opened window, or none when the id is unknown or the window refused its parameters.
  Window* OpenWindow(const std::string& windowId, const ParameterContainer& parameters, const WindowOpenRequest& request);
  void CloseWindow(Window* window, WindowCloseMode mode, bool animate);
  // Closes every open window as not user-controlled.
  void CloseAllWindows(bool animate);
  bool IsWindowOpen(const Window* window) const;
  std::vector<Window*> OpenWindows() const;
  // The topmost open window opened onto the stack, or none.
  Window* TopStackedWindow() const;

  // A window's content changed (its onRefreshed callback).
  Event<Window&> OnWindowRefreshed{"WindowSystem.OnWindowRefreshed"};

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Registered {
    Window* window = nullptr;
    std::weak_ptr<void> life;  // the window's node; windows may die before the system
    bool alive() const { return !life.expired(); }
  };
  void Forget(Window* window);
  bool Live(const Window* window) const;

  static WindowSystem* instance_;
  std::map<std::string, Registered> windows_;
  std::vector<Window*> openOrder_;  // oldest first
  std::vector<Window*> stack_;      // oldest first
};

}  // namespace plat
