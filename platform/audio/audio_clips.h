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
};

}  // namespace plat
