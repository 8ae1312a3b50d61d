#pragma once
// Analytics reports. The engine holds one AnalyticsBackend. The default one
// appends one JSON object per line to "analytics.jsonl" in the persistent data
// folder; tests install the in-memory one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Progression states in the order the report format numbers them.
enum class AnalyticsStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
const char* AnalyticsStatusName(AnalyticsStatus status);

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(AnalyticsStatus status, const std::string& name, std::optional<int> score) = 0;
  virtual void DesignEvent(const std::string& name, std::optional<float> value) = 0;
};

struct AnalyticsEvent {
  enum class Kind { Initialize, Progression, Design };
  Kind kind = Kind::Design;
  AnalyticsStatus status = AnalyticsStatus::Undefined;
  std::string name;
  std::optional<int> score;
  std::optional<float> value;
  float time = 0.f;  // real time since start
};

class MemoryAnalytics final : public AnalyticsBackend {
 public:
  void Initialize() override;
  void ProgressionEvent(AnalyticsStatus status, const std::string& name, std::optional<int> score) override;
  void DesignEvent(const std::string& name, std::optional<float> value) override;
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
};

// Reports are never worth failing the game for: a file that cannot be written drops them.
class JsonLinesAnalytics final : public AnalyticsBackend {
 public:
  explicit JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}
  void Initialize() override;
  void ProgressionEvent(AnalyticsStatus status, const std::string& name, std::optional<int> score) override;
  void DesignEvent(const std::string& name, std::optional<float> value) override;
  const std::string& path() const { return path_; }

 private:
  void Append(const AnalyticsEvent& e);
  std::string path_;
};

// The current engine's analytics back end.
struct Analytics {
  static AnalyticsBackend& Backend();
  // Installs a back end for the current engine; null restores the file back end.
  static void SetBackend(std::shared_ptr<AnalyticsBackend> backend);
  static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace plat
