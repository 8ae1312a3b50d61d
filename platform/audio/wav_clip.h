#pragma once
// Reads a WAV file into an AudioClip (mono floats at the file's rate).
#include <string>

#include "platform/audio/audio.h"

namespace plat {

// Null, with the reason in `error`, when the file cannot be read.
AudioClipPtr LoadWavClip(const std::string& path, std::string& error);

}  // namespace plat
