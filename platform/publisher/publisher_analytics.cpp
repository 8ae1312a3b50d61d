#include "platform/publisher/publisher_analytics.h"

#include "platform/core/engine.h"

namespace plat {
namespace {
// An engine module, so each engine (each test) starts with its own back end.
struct PublisherAnalyticsModule final : EngineModule {
  std::shared_ptr<PublisherAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};
PublisherAnalyticsModule& Module() {
  Engine& e = Engine::Current();
  if (auto* m = e.FindModule<PublisherAnalyticsModule>()) return *m;
  return e.AddModule<PublisherAnalyticsModule>();
}
}  // namespace

PublisherAnalytics& PublisherServices::Analytics() { return *Module().analytics; }

void PublisherServices::SetAnalytics(std::shared_ptr<PublisherAnalytics> analytics) {
  Module().analytics = analytics ? std::move(analytics) : std::make_shared<RecordingAnalytics>();
}

}  // namespace plat
