#pragma once
// Seeded random numbers; one source per engine so that a seed replays a run.
#include <cstdint>
#include <random>

namespace plat {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 1) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  // Uniform in [min, max].
  float Range(float min, float max);
  // Uniform integer in [min, max) like the engine convention; returns min when max <= min.
  int Range(int min, int max);
  // Uniform in [0, 1].
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937 gen_;
};

// Static access to the current engine's random source.
struct Random {
  static float Range(float min, float max);
  static int Range(int min, int max);
  static float value();
  static void InitState(std::uint32_t seed);
};

}  // namespace plat
