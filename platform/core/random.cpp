/*
 * Draws ranged numbers from one seeded generator; the static calls forward to the current engine's
 * source, so they share its sequence.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace plat {

float RandomSource::Range(float min, float max) {
  if (max <= min) return min;
  // 24 random bits give every float step in [0, 1] the same chance.
  const float unit = static_cast<float>(gen_() >> 8) / static_cast<float>((1u << 24) - 1);
  // The largest draw, 16777215, divides to exactly 1, so max can be reached.
  return min + (max - min) * unit;
}

int RandomSource::Range(int min, int max) {
  // An empty range returns without advancing the generator.
  if (max <= min) return min;
  // The distribution includes both ends: Range(0, 3) draws from 0 to 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

float Random::Range(float min, float max) { return Engine::Current().random().Range(min, max); }
int Random::Range(int min, int max) { return Engine::Current().random().Range(min, max); }
float Random::value() { return Engine::Current().random().Value(); }
void Random::InitState(std::uint32_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace plat
