#pragma once
// Named sound clips of the current engine. Whoever makes clips (synthesis,
// WAV files) registers them here; designer data names them.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace plat {

struct AudioClips {
  static void Register(const std::string& name, AudioClipPtr clip);
  // Null when no clip has that name.
  static AudioClipPtr Find(const std::string& name);
  static std::vector<std::string> Names();

  // Short synthesised stand-ins ("click", "pop", "coin", "whoosh") for names
  // nobody has registered yet, so the shipped sound table resolves before the
  // game's own clips exist. Registered clips are never replaced.
  static void RegisterPlaceholders();
};

}  // namespace plat
