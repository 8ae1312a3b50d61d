/*
 * Keeps a table of windows by id and two lists of what is open, in opening order. Opening looks up
 * the id, lets the window accept its parameters, shows it and moves it to the end of the lists;
 * the window's own OnClosed event takes it out again, whoever closed it. Windows are held as raw
 * pointers, so a registered life token tells whether one still exists.
 */
#include "platform/publisher/window_system.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/publisher/interface_reports.h"

namespace plat {

WindowSystem* WindowSystem::instance_ = nullptr;

void WindowSystem::Awake() { instance_ = this; }

void WindowSystem::OnDestroy() {
  for (auto& [id, r] : windows_)
    if (r.alive()) r.window->OnClosed.Unsubscribe(this);
  if (instance_ == this) instance_ = nullptr;
}

void WindowSystem::RegisterWindow(const std::string& windowId, Window* window) {
  if (!window) return;
  auto it = windows_.find(windowId);
  if (it != windows_.end() && it->second.window != window && it->second.alive())
    it->second.window->OnClosed.Unsubscribe(this);
  windows_[windowId] = Registered{window, window->node().LifeToken()};
  // Dropping the old subscription first leaves one handler when the same window is registered
  // again.
  window->OnClosed.Unsubscribe(this);
  window->OnClosed.Subscribe(this, [this](Window& w, WindowCloseMode, bool) { Forget(&w); });
}

Window* WindowSystem::FindWindow(const std::string& windowId) const {
  auto it = windows_.find(windowId);
  return it == windows_.end() || !it->second.alive() ? nullptr : it->second.window;
}

Window* WindowSystem::OpenWindow(const std::string& windowId, const ParameterContainer& parameters,
                                 const WindowOpenRequest& request) {
  Window* window = FindWindow(windowId);
  if (!window) return nullptr;
  if (!window->Initialize(request.mode, parameters, [this, window] { OnWindowRefreshed.Raise(*window); }))
    return nullptr;
  // OpenWindows returns a copy, so the closes, which edit openOrder_ through Forget, do not
  // disturb this loop.
  if (request.mode == WindowOpenMode::Single)
    for (Window* other : OpenWindows())
      if (other != window) other->Close(WindowCloseMode::NotUserControlled, false);
  // Read before Open sets the flag: reopening an open window brings it to the front without
  // replaying its sound or animation.
  const bool wasOpen = window->IsOpen();
  window->Open(request.sourceForAnalytics, request.playSound && !wasOpen, request.playAnimation && !wasOpen);
  std::erase(openOrder_, window);
  openOrder_.push_back(window);
  // Reopening without addToStack also takes the window off the back-button stack.
  std::erase(stack_, window);
  if (request.addToStack) stack_.push_back(window);
  InterfaceReports::WindowOpened(windowId, request.sourceForAnalytics);
  return window;
}

void WindowSystem::CloseWindow(Window* window, WindowCloseMode mode, bool animate) {
  if (window) window->Close(mode, animate);
}

void WindowSystem::CloseAllWindows(bool animate) {
  // Newest first, as a stack unwinds; closing one may open or close others.
  for (Window* w : std::vector<Window*>(openOrder_.rbegin(), openOrder_.rend()))
    if (IsWindowOpen(w)) w->Close(WindowCloseMode::NotUserControlled, animate);
}

bool WindowSystem::IsWindowOpen(const Window* window) const { return Live(window) && window->IsOpen(); }

// Compares addresses without dereferencing the argument, so a pointer to a destroyed window can be
// asked about.
bool WindowSystem::Live(const Window* window) const {
  for (auto& [id, r] : windows_)
    if (r.window == window) return r.alive();
  return false;
}

std::vector<Window*> WindowSystem::OpenWindows() const {
  std::vector<Window*> out;
  for (Window* w : openOrder_)
    if (IsWindowOpen(w)) out.push_back(w);
  return out;
}

Window* WindowSystem::TopStackedWindow() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (IsWindowOpen(*it)) return *it;
  return nullptr;
}

void WindowSystem::Forget(Window* window) {
  std::erase(openOrder_, window);
  std::erase(stack_, window);
}

}  // namespace plat
