/*
 * Builds a record for each report, stamps it with real time, and either keeps it in memory or
 * writes it out as a line of JSON. The back end in use lives in a module attached to the current
 * engine and created on first request. Analytics::Backend() and SetBackend() therefore need a
 * current engine, while the back ends themselves only borrow its clock and stamp 0 without one.
 */
#include "platform/services/analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/app_info.h"
#include "platform/core/engine.h"

namespace plat {
namespace {

float RealTime() { return Engine::HasCurrent() ? Engine::Current().time().realtimeSinceStartup : 0.f; }

std::shared_ptr<AnalyticsBackend> DefaultBackend() {
  const std::string& folder = Engine::Current().app().persistentDataPath;
  // With no data folder the path stays empty, which Append takes as the sign to drop every report.
  return std::make_shared<JsonLinesAnalytics>(folder.empty() ? std::string() : JoinPath(folder, Analytics::kFileName));
}

struct AnalyticsModule final : EngineModule {
  std::shared_ptr<AnalyticsBackend> backend = DefaultBackend();
};
AnalyticsModule& Module() {
  Engine& e = Engine::Current();
  if (auto* m = e.FindModule<AnalyticsModule>()) return *m;
  return e.AddModule<AnalyticsModule>();
}

AnalyticsEvent Make(AnalyticsEvent::Kind kind) {
  AnalyticsEvent e;
  e.kind = kind;
  e.time = RealTime();
  return e;
}

}  // namespace

const char* AnalyticsStatusName(AnalyticsStatus status) {
  switch (status) {
    case AnalyticsStatus::Start: return "Start";
    case AnalyticsStatus::Complete: return "Complete";
    case AnalyticsStatus::Fail: return "Fail";
    case AnalyticsStatus::Undefined: break;
  }
  return "Undefined";
}

void MemoryAnalytics::Initialize() { events_.push_back(Make(AnalyticsEvent::Kind::Initialize)); }

void MemoryAnalytics::ProgressionEvent(AnalyticsStatus status, const std::string& name, std::optional<int> score) {
  AnalyticsEvent e = Make(AnalyticsEvent::Kind::Progression);
  e.status = status;
  e.name = name;
  e.score = score;
  events_.push_back(std::move(e));
}

void MemoryAnalytics::DesignEvent(const std::string& name, std::optional<float> value) {
  AnalyticsEvent e = Make(AnalyticsEvent::Kind::Design);
  e.name = name;
  e.value = value;
  events_.push_back(std::move(e));
}

void JsonLinesAnalytics::Initialize() { Append(Make(AnalyticsEvent::Kind::Initialize)); }

void JsonLinesAnalytics::ProgressionEvent(AnalyticsStatus status, const std::string& name, std::optional<int> score) {
  AnalyticsEvent e = Make(AnalyticsEvent::Kind::Progression);
  e.status = status;
  e.name = name;
  e.score = score;
  Append(e);
}

void JsonLinesAnalytics::DesignEvent(const std::string& name, std::optional<float> value) {
  AnalyticsEvent e = Make(AnalyticsEvent::Kind::Design);
  e.name = name;
  e.value = value;
  Append(e);
}

void JsonLinesAnalytics::Append(const AnalyticsEvent& e) {
  if (path_.empty()) return;
  nlohmann::json line;
  line["time"] = e.time;
  switch (e.kind) {
    case AnalyticsEvent::Kind::Initialize: line["type"] = "initialize"; break;
    case AnalyticsEvent::Kind::Progression:
      line["type"] = "progression";
      line["status"] = AnalyticsStatusName(e.status);
      line["name"] = e.name;
      // Written only when given, so a reader can tell a missing score from a score of 0.
      if (e.score) line["score"] = *e.score;
      break;
    case AnalyticsEvent::Kind::Design:
      line["type"] = "design";
      line["name"] = e.name;
      if (e.value) line["value"] = *e.value;
      break;
  }
  // Opened and closed for each event, so no line waits in a buffer for the next report; append
  // mode keeps the lines already there.
  std::ofstream out(path_, std::ios::app);
  // Indent -1 keeps the object on one line, as the format needs. The replace handler swaps invalid
  // UTF-8 in a name for a replacement character, where the default handler would throw.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

AnalyticsBackend& Analytics::Backend() { return *Module().backend; }
void Analytics::SetBackend(std::shared_ptr<AnalyticsBackend> backend) {
  // This drops the module's share of the old back end, so a reference from Backend() must not be
  // kept across the call.
  Module().backend = backend ? std::move(backend) : DefaultBackend();
}

}  // namespace plat
