/*
 * Keeps the opener in a module that the current engine gains on first use, starting with a
 * recorder, so a real opener has to be installed explicitly.
 */
#include "platform/services/url_opener.h"

#include "platform/core/engine.h"

namespace plat {
namespace {
struct UrlModule final : EngineModule {
  std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
};
UrlModule& Module() {
  Engine& e = Engine::Current();
  if (auto* m = e.FindModule<UrlModule>()) return *m;
  return e.AddModule<UrlModule>();
}
}  // namespace

UrlOpener& Url::Backend() { return *Module().opener; }
void Url::SetBackend(std::shared_ptr<UrlOpener> opener) {
  Module().opener = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}
// The cast gives null for other opener types, so check before use.
RecordingUrlOpener* Url::Recorder() { return dynamic_cast<RecordingUrlOpener*>(Module().opener.get()); }

}  // namespace plat
