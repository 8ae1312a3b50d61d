#include "platform/audio/audio.h"

#include "platform/core/engine.h"

namespace plat {
namespace {
// Holds the back end as an engine module so that it lives and dies with the engine.
struct AudioModule final : EngineModule {
  std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudio>();
};
AudioModule& Module() {
  Engine& e = Engine::Current();
  if (auto* m = e.FindModule<AudioModule>()) return *m;
  return e.AddModule<AudioModule>();
}
}  // namespace

AudioBackend& Audio::Backend() { return *Module().backend; }
void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
  Module().backend = backend ? std::move(backend) : std::make_shared<SilentAudio>();
}

}  // namespace plat
