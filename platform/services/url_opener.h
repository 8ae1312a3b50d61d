#pragma once
// Opening a web page (the store page). The engine holds one UrlOpener; until
// the windowed back end installs one that asks the system, a recorder keeps
// the requests.
#include <memory>
#include <string>
#include <vector>

namespace plat {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the system could not open it.
  virtual bool Open(const std::string& url) = 0;
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

struct Url {
  static bool Open(const std::string& url) { return Backend().Open(url); }
  static UrlOpener& Backend();
  // Installs an opener for the current engine; null restores a fresh recorder.
  static void SetBackend(std::shared_ptr<UrlOpener> opener);
  static RecordingUrlOpener* Recorder();
};

}  // namespace plat
