#pragma once
// Opening a web page (the store page). The engine holds one UrlOpener: the
// desktop and browser front ends install the system's (SdlUrlOpener,
// BrowserUrlOpener); headless and offscreen runs, and tests, keep the recorder,
// so nothing they do ever launches a browser.
#include <memory>
#include <string>
#include <vector>

namespace plat {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the system could not open it.
  virtual bool Open(const std::string& url) = 0;
  // Whether a store app on this device takes the store's own links
  // ("market://..."). A desktop or a browser has none and is given the
  // store's web address instead.
  virtual bool OpensStoreLinks() const { return false; }
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  // `opensStoreLinks`: stand in for a phone rather than a desktop.
  explicit RecordingUrlOpener(bool opensStoreLinks = false) : opensStoreLinks_(opensStoreLinks) {}
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  bool OpensStoreLinks() const override { return opensStoreLinks_; }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool opensStoreLinks_;
  std::vector<std::string> opened_;
};

struct Url {
  static bool Open(const std::string& url) { return Backend().Open(url); }
  static UrlOpener& Backend();
  // Installs an opener for the current engine; null restores a fresh recorder.
  static void SetBackend(std::shared_ptr<UrlOpener> opener);
  // The installed recorder, or null when a system opener is installed.
  static RecordingUrlOpener* Recorder();
};

}  // namespace plat
