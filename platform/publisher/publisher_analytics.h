#pragma once
// The analytics SDK as the publisher framework and the app shell see it:
// starting it, and the interface's button-click and window-open reports. The
// engine holds one back end; until the app installs its own, a recording back
// end keeps the reports in memory and sends nothing anywhere.
#include <memory>
#include <string>
#include <vector>

namespace plat {

class PublisherAnalytics {
 public:
  virtual ~PublisherAnalytics() = default;
  virtual void InitializeSdk() = 0;
  virtual void ButtonClicked(const std::string& buttonId, const std::string& windowId, const std::string& objectName) = 0;
  virtual void WindowOpened(const std::string& windowId, const std::string& source) = 0;
};

class RecordingAnalytics final : public PublisherAnalytics {
 public:
  struct ButtonClick {
    std::string buttonId, windowId, objectName;
  };
  struct WindowOpen {
    std::string windowId, source;
  };
  void InitializeSdk() override { ++initializeCount; }
  void ButtonClicked(const std::string& buttonId, const std::string& windowId, const std::string& objectName) override {
    buttonClicks.push_back({buttonId, windowId, objectName});
  }
  void WindowOpened(const std::string& windowId, const std::string& source) override {
    windowOpens.push_back({windowId, source});
  }

  int initializeCount = 0;
  std::vector<ButtonClick> buttonClicks;
  std::vector<WindowOpen> windowOpens;
};

struct PublisherServices {
  // The current engine's analytics back end.
  static PublisherAnalytics& Analytics();
  // Installs a back end for the current engine; null restores a fresh recording one.
  static void SetAnalytics(std::shared_ptr<PublisherAnalytics> analytics);
};

}  // namespace plat
