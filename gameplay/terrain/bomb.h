#pragma once
// Bomb: what a bomber unit's body carries. Dropped, it hops to the ground,
// swells and explodes: it carves a disc out of every terrain of the level,
// marks the blocks in its blast as dug and crushes the gemstones its unit is
// strong enough for; two seconds later it is back in the body for the next
// run. The drop runs on game time; the respawn and the effect's return run on
// real frame time, deaf to the time scale. Nothing cancels a dropped bomb: it
// goes off on schedule even after the run has ended.
#include <polyclipping/clipper.hpp>

#include <glm/glm.hpp>
#include <vector>

#include "gameplay/terrain/i_clip.h"
#include "platform/core/component.h"
#include "platform/tween/animation_curve.h"

namespace plat {
class Collider;
class Node;
class ParticleSystem;
}  // namespace plat
class DestructibleBlock;
class GemStone;
class Unit;

class Bomb : public plat::Component, public IClip {
 public:
  plat::Node* bombHolder = nullptr;  // the visible part; scaled for the swell and the respawn
  plat::ParticleSystem* explosionFX = nullptr;
  plat::AnimationCurve anticipationAnim = plat::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  int terrainBlockLayerMask = 0;
  int gemStoneLayerMask = 0;
  float diameter = 2.f;
  int segmentCount = 10;
  glm::vec2 currentTouchPoint{0.f};
  ClipperLib::Path vertices;
  plat::Node* _initialParent = nullptr;
  glm::vec3 _initialScale{1.f};
  DestructibleBlock* _tempBlockDetected = nullptr;
  GemStone* _tempGemStoneDetected = nullptr;
  Unit* _unit = nullptr;

  float radius() const { return diameter * 0.5f; }

  void Init(Unit* unit);
  void Deposit(plat::Node* targetParent);
  void Explode();
  void Respawn();
  void RefreshFX();
  void BuildVertices(glm::vec2 center);

  ClipBounds GetBounds() const override;
  const ClipperLib::Path& GetVertices() const override { return vertices; }
  bool CheckBlockOverlapping(glm::vec2 p, float size) const override;

  // The timeline, in seconds.
  static constexpr float kJumpSeconds = 0.5f;
  static constexpr float kSwellSeconds = 1.5f;
  static constexpr float kRespawnDelaySeconds = 2.f;   // real time after the blast
  static constexpr float kRespawnGrowSeconds = 0.5f;
  static constexpr float kRefreshFXDelaySeconds = 5.f;  // real time after the blast

 private:
  std::vector<plat::Collider*> overlaps_;  // reused by every blast
};
