// Sound: silent without a device, the mixer back end on SDL's null device, the
// clip synthesiser and WAV files.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/audio/audio_clips.h"
#include "platform/audio/sdl_mixer_audio.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav_clip.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::SynthParams;
using plat::Waveform;

// Runs the sound layer from both ends: playback through the process-wide backend slot in
// plat::Audio, and clips made by the synthesiser or read from a WAV file. Every test starts with
// SDL's dummy driver selected, so no sound hardware is touched. The mixer tests open a backend
// first, install it in the slot and then play through the slot, while keeping their own pointer to
// read channels and counters. Clips are checked by their sample data and need no open mixer.
class AudioTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // what CI has: no real device
  }
  static plat::AudioClipPtr Tone(float seconds) {
    SynthParams p;
    p.duration = seconds;
    return plat::SynthClip("tone", p);
  }
};

// The dummy driver counts as no device unless the caller accepts it, so Open returns null and puts
// the reason in why. Nothing is installed here, so the slot answers with a silent backend that
// still takes calls.
TEST_F(AudioTest, WithoutADeviceSoundStaysSilentAndQuiet) {
  std::string why;
  EXPECT_EQ(plat::MixerAudio::Open(why), nullptr);
  EXPECT_FALSE(why.empty());
  plat::AudioBackend& audio = plat::Audio::Backend();
  EXPECT_TRUE(audio.IsSilent());
  audio.PlayOneShot(Tone(0.1f), 0.5f);
  // A null clip has to be tolerated; getting past this call is the check.
  audio.PlayOneShot(nullptr, 1.f);
  // Master volume is held to a ceiling of 1, so 2 reads back as 1, even on the silent backend.
  audio.SetMasterVolume(2.f);
  EXPECT_EQ(audio.MasterVolume(), 1.f);
}

TEST_F(AudioTest, MixerPlaysOverlappingOneShotsAtTheirVolumeTimesMaster) {
  std::string why;
  // The flag makes the dummy driver acceptable, which gives a working mixer on a machine without
  // sound.
  auto mixer = plat::MixerAudio::Open(why, /*acceptNullDevice=*/true);
  ASSERT_NE(mixer, nullptr) << why;
  plat::Audio::SetBackend(mixer);
  EXPECT_FALSE(plat::Audio::Backend().IsSilent());
  const auto clip = Tone(2.f);  // long enough to be still playing when checked
  plat::Audio::Backend().PlayOneShot(clip, 1.f);
  plat::Audio::Backend().PlayOneShot(clip, 0.5f);
  EXPECT_EQ(mixer->PlayingCount(), 2);
  EXPECT_EQ(mixer->ChannelVolume(0), MIX_MAX_VOLUME);
  EXPECT_EQ(mixer->ChannelVolume(1), MIX_MAX_VOLUME / 2);
  // A master change must reach channels already playing, not just later shots. With MIX_MAX_VOLUME
  // at 128, the two channels go from 128 and 64 to 64 and 32.
  plat::Audio::Backend().SetMasterVolume(0.5f);
  EXPECT_EQ(mixer->ChannelVolume(0), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(mixer->ChannelVolume(1), MIX_MAX_VOLUME / 4);
  plat::Audio::Backend().SetMasterVolume(0.f);
  EXPECT_EQ(mixer->ChannelVolume(0), 0);
  plat::Audio::Backend().SetMasterVolume(1.f);
  // More one-shots than channels: the mixer grows, up to its limit, then the oldest gives way.
  for (int i = 0; i < 30; ++i) plat::Audio::Backend().PlayOneShot(clip, 1.f);
  // The first two tones are still sounding, so 2 + 30 gives 32 channels in use.
  EXPECT_EQ(mixer->PlayingCount(), 32);
  for (int i = 0; i < 60; ++i) plat::Audio::Backend().PlayOneShot(clip, 1.f);
  EXPECT_EQ(mixer->channelCount(), plat::MixerAudio::kMaxChannels);
  EXPECT_EQ(mixer->PlayingCount(), plat::MixerAudio::kMaxChannels);
  // Shots are counted even when they took over a busy channel: 2 + 30 + 60 = 92.
  EXPECT_EQ(mixer->playedCount(), 92);
  // The slot outlives the test, so the mixer is taken out of it before the next test runs.
  plat::Audio::SetBackend(nullptr);
}

TEST_F(AudioTest, SynthesisedClipsHaveTheirLengthPitchAndEnvelope) {
  struct Case {
    Waveform wave;
    float frequency;
  } cases[] = {{Waveform::Sine, 440.f}, {Waveform::Square, 220.f}, {Waveform::Triangle, 330.f}, {Waveform::Saw, 550.f}};
  for (const Case& c : cases) {
    SynthParams p;
    p.wave = c.wave;
    p.frequency = c.frequency;
    p.duration = 0.5f;
    p.attack = p.decay = p.release = 0.01f;
    p.sustain = 1.f;
    auto clip = plat::SynthClip("x", p);
    // Half a second at 44100 samples per second is 22050 samples.
    ASSERT_EQ(clip->samples.size(), 22050u);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    EXPECT_EQ(clip->samples.front(), 0.f);  // the attack starts from silence
    float peak = 0.f;
    int rising = 0;
    for (std::size_t i = 1; i < clip->samples.size(); ++i) {
      peak = std::max(peak, std::abs(clip->samples[i]));
      // Each step from below zero to zero or above marks one new cycle, which measures pitch
      // without regard to wave shape. The 440 Hz sine should give about 220 in half a second; the
      // margin of 3 covers cycles cut at the ends.
      if (clip->samples[i - 1] < 0.f && clip->samples[i] >= 0.f) ++rising;
    }
    EXPECT_LE(peak, 1.f);
    EXPECT_GT(peak, 0.5f);
    EXPECT_NEAR(rising, c.frequency * 0.5f, 3.f) << static_cast<int>(c.wave);
  }
  // Voices with delays mix into one clip as long as the last voice's end.
  SynthParams a, b;
  a.duration = 0.1f;
  b.duration = 0.2f;
  b.delay = 0.3f;
  // The first voice ends at 0.1 s and the second at 0.3 + 0.2 = 0.5 s, so the clip lasts 0.5 s.
  EXPECT_NEAR(plat::SynthClip("two", std::vector<SynthParams>{a, b})->length(), 0.5f, 1e-3f);
}

// Registration has to come first, since Find looks clips up by name.
TEST_F(AudioTest, GameSoundsAreRegisteredByName) {
  plat::RegisterSynthClips();
  for (const char* name : {"click", "pop", "coin", "whoosh", "dig", "bomb", "hit", "win", "lose"}) {
    auto clip = plat::AudioClips::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->samples.size(), 100u) << name;
  }
}

TEST_F(AudioTest, WavFilesLoadAsMonoClips) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/beep.wav";
  // 16-bit stereo at 22050 Hz: left +0.5, right -0.25, mixed down to mono +0.125.
  const int frames = 100;
  std::ofstream f(path, std::ios::binary);
  // Both helpers write the number's bytes as they lie in memory, which matches WAV's little-endian
  // layout only on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the headers plus 400 of
  // samples, as a stereo 16-bit frame takes 4 bytes.
  u32(36 + frames * 4);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(22050);
  u32(22050 * 4);
  u16(4);
  u16(16);
  f.write("data", 4);
  u32(frames * 4);
  for (int i = 0; i < frames; ++i) {
    u16(static_cast<std::uint16_t>(16384));
    // The cast keeps the two's complement bits, so a signed reader gets -8192, or -0.25 of full
    // scale.
    u16(static_cast<std::uint16_t>(-8192));
  }
  // Closing flushes the stream; without it the loader could find a short file.
  f.close();
  std::string error;
  auto clip = plat::LoadWavClip(path, error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->name, "beep");
  // The clip keeps the file's own rate, so the sample count stays equal to the frame count.
  EXPECT_EQ(clip->sampleRate, 22050);
  ASSERT_EQ(clip->samples.size(), static_cast<std::size_t>(frames));
  EXPECT_NEAR(clip->samples[50], 0.125f, 0.01f);
  EXPECT_EQ(plat::LoadWavClip(dir.path() + "/missing.wav", error), nullptr);
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

}  // namespace
