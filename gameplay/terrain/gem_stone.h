#pragma once
// GemStone: a hard obstacle inside the terrain. A unit strong enough for it
// crushes it and the level's gains grow by its gain; a weaker one bounces off
// and the stone plays its resist animation. Crushed stays crushed for the
// life of the level object. The stone's model is its object's first child.
#include "platform/core/component.h"

namespace plat {
class AnimationPlayer;
class Collider;
class ParticleSystem;
}  // namespace plat

class GemStone : public plat::Component {
 public:
  // Hardness: crushed by a unit whose level + 1 is at least this.
  int Level = 1;
  float gain = 1.f;
  plat::ParticleSystem* crushedFX = nullptr;
  plat::AnimationPlayer* anim = nullptr;
  plat::Collider* boxCollider = nullptr;

  // Whether a unit of `unitLevel` (counted from 0) breaks this stone.
  bool CrushableBy(int unitLevel) const { return Level <= unitLevel + 1; }

  void Crush();
  void Resist();
};
