#pragma once
// The framework's own analytics reports about its interface, sent as design
// events through the platform's analytics back end:
//   "ButtonClick:<button id>:<window id>:<object name>"
//   "WindowOpen:<window id>:<source>"
#include <string>

namespace plat {

struct InterfaceReports {
  static void ButtonClicked(const std::string& buttonId, const std::string& windowId, const std::string& objectName);
  static void WindowOpened(const std::string& windowId, const std::string& source);
};

}  // namespace plat
