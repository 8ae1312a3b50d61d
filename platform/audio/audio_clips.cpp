/*
 * Keeps the named clips in an engine module made on first use, so each engine has its own set.
 */
#include "platform/audio/audio_clips.h"

#include "platform/core/engine.h"

namespace plat {
namespace {
struct ClipsModule final : EngineModule {
  std::map<std::string, AudioClipPtr> clips;
};
ClipsModule& Module() {
  Engine& e = Engine::Current();
  if (auto* m = e.FindModule<ClipsModule>()) return *m;
  return e.AddModule<ClipsModule>();
}
}  // namespace

// Registering a name again replaces its clip; whoever holds the old one keeps it alive.
void AudioClips::Register(const std::string& name, AudioClipPtr clip) { Module().clips[name] = std::move(clip); }

AudioClipPtr AudioClips::Find(const std::string& name) {
  auto& clips = Module().clips;
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

// Names come out sorted, the order of std::map.
std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (auto& [name, clip] : Module().clips) out.push_back(name);
  return out;
}

}  // namespace plat
