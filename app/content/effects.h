#pragma once
// Effects: the game's particle looks, applied to the emitters the gameplay
// objects carry (a unit's appear and level-up bursts, a bomb's blast, a
// crushed stone's shards, a dead unit's puff) and the pooled dig effect.
#include <glm/glm.hpp>

namespace plat {
class ParticleSystem;
class TemplateRegistry;
}  // namespace plat

struct Effects {
  static constexpr const char* kDigFxTemplate = "DigFx";

  // Clods of earth thrown up where a block is dug.
  static void Dig(plat::ParticleSystem& fx);
  // A ring of sparkles rising round a unit that appears or levels up.
  static void Sparkle(plat::ParticleSystem& fx, glm::vec4 color, int count);
  // Fire, then smoke, from a bomb.
  static void Explosion(plat::ParticleSystem& fx, float radius);
  // Shards of a crushed gemstone falling back.
  static void Shards(plat::ParticleSystem& fx, glm::vec4 color);
  // A fountain of gold and coloured sparks for a won level, starting after `delay` seconds.
  static void Celebration(plat::ParticleSystem& fx, float delay);
  // A grey puff where a unit is knocked out.
  static void Puff(plat::ParticleSystem& fx);

  // The pooled dig effect's template; the scene's dig pool builds from it.
  static void Register(plat::TemplateRegistry& templates);
};
