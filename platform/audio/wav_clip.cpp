/*
 * Decodes a WAV file with SDL, converts it in place to mono native-endian floats inside a vector,
 * then copies the result into a new clip. The file's own rate is both source and target, so
 * nothing is resampled.
 */
#include "platform/audio/wav_clip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace plat {

AudioClipPtr LoadWavClip(const std::string& path, std::string& error) {
  SDL_AudioSpec wavFormat{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length)) {
    error = "cannot read '" + path + "': " + SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1, wavFormat.freq) < 0) {
    error = "cannot convert '" + path + "': " + SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL_ConvertAudio works in place and may need up to len_mult times the source length: 1000
  // bytes of 16-bit mono hold 500 samples, which take 2000 bytes as floats.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = "cannot convert '" + path + "': " + SDL_GetError();
    return nullptr;
  }
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::filesystem::path(path).stem().string();
  clip->sampleRate = wavFormat.freq;
  clip->samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
  return clip;
}

}  // namespace plat
