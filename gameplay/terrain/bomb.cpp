/*
 * Runs a bomb's cycle: dropped from its carrier, it hops to the ground, swells, explodes, then
 * returns to its first parent and grows back. Tween callbacks drive the steps, so Init has to come
 * first to record the parent and holder scale that the later steps restore. The blast cuts a disc
 * out of each of the level's terrains, then uses overlap queries to dig blocks and crush gem
 * stones. During the cut the bomb passes itself to the terrain as the clip, and its shape methods
 * answer from the shared currentTouchPoint.
 */
#include "gameplay/terrain/bomb.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/board/board_roster.h"
#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/disc_shape.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "gameplay/units/unit.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_queries.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "sdk/services/sound_manager.h"

namespace {
// glm's quaternion constructor takes w first, so this is the identity.
const glm::quat kNoRotation(1.f, 0.f, 0.f, 0.f);
}

// The holder must be at its resting scale here: Deposit swells it to twice this value and Respawn
// grows it back to it.
void Bomb::Init(Unit* unit) {
  _unit = unit;
  _initialParent = node().parent();
  if (bombHolder) _initialScale = bombHolder->localScale();
}

void Bomb::Deposit(plat::Node* targetParent) {
  // Left behind on the ground while the body flies on.
  node().SetParent(targetParent, true);
  glm::vec3 ground = node().position();
  ground.y = 0.f;
  plat::Tweens::Jump(node(), ground, 1.f, 1, kJumpSeconds);

  // The swell tween lives on the holder; the bomb itself is checked again
  // when it completes, since the holder could outlive it.
  if (!bombHolder) return;
  std::weak_ptr<void> alive = node().LifeToken();
  // The delay equals the jump's duration, so the swelling starts as the hop ends.
  plat::Tweens::Scale(*bombHolder, _initialScale * 2.f, kSwellSeconds)
      .SetDelay(kJumpSeconds)
      .SetEase(anticipationAnim)
      .OnComplete([this, alive] {
        if (!alive.expired()) Explode();
      });
}

void Bomb::Explode() {
  Quenvo::SoundManager::PlaySoundEffect("Bomb");
  if (explosionFX) {
    explosionFX->node().SetParent(nullptr, true);  // stays where the blast was
    explosionFX->Play();
  }
  plat::Tweens::DelayedCall(node(), kRefreshFXDelaySeconds, [this] { RefreshFX(); }, true);

  ::Level* level = BoardRoster::Current ? BoardRoster::Current->level() : nullptr;
  if (level) {
    const glm::vec3 p = node().position();
    for (DestructibleTerrain* terrain : level->destructibleTerrains) {
      // World x and z become the terrain's 2D coordinates: a bomb at (12, 0, 7) with an offset of
      // (10, 5) gives (2, 2). This has to be set before ExecuteClip, as GetBounds and
      // CheckBlockOverlapping read it.
      currentTouchPoint = glm::vec2(p.x, p.z) - terrain->GetPositionOffset();
      BuildVertices(currentTouchPoint);
      terrain->ExecuteClip(*this);
    }
  }

  const glm::vec3 centre = node().position();
  plat::Physics::OverlapSphere(centre, radius(), overlaps_, terrainBlockLayerMask,
                               plat::QueryTriggerInteraction::Collide);
  for (plat::Collider* c : overlaps_) {
    _tempBlockDetected = c->node().GetComponent<DestructibleBlock>();
    if (_tempBlockDetected) _tempBlockDetected->Dig();
  }
  _tempBlockDetected = nullptr;

  plat::Physics::OverlapSphere(centre, radius(), overlaps_, gemStoneLayerMask, plat::QueryTriggerInteraction::Collide);
  for (plat::Collider* c : overlaps_) {
    _tempGemStoneDetected = c->node().GetComponent<GemStone>();
    // Without a unit there is no strength to judge by, so nothing breaks.
    if (_tempGemStoneDetected && _unit && _tempGemStoneDetected->CrushableBy(_unit->level))
      _tempGemStoneDetected->Crush();
  }
  _tempGemStoneDetected = nullptr;

  // Done last, because the terrain cut and both overlap queries need the position of the blast.
  node().SetActive(false);
  node().SetParent(_initialParent, false);
  node().SetLocalPosition(glm::vec3(0.f));
  node().SetLocalRotation(kNoRotation);
  plat::Tweens::DelayedCall(node(), kRespawnDelaySeconds, [this] { Respawn(); }, true);
}

void Bomb::Respawn() {
  node().SetActive(true);
  if (!bombHolder) return;
  // The swell left the holder at twice its initial scale; starting from zero makes it grow into
  // place instead of shrinking.
  bombHolder->SetLocalScale(glm::vec3(0.f));
  plat::Tweens::Scale(*bombHolder, _initialScale, kRespawnGrowSeconds).SetEase(plat::Ease::OutElastic, 1.f, 1.f);
}

void Bomb::RefreshFX() {
  if (!explosionFX) return;
  explosionFX->node().SetParent(&node(), false);
  explosionFX->node().SetLocalPosition(glm::vec3(0.f));
  explosionFX->node().SetLocalRotation(kNoRotation);
}

void Bomb::BuildVertices(glm::vec2 center) { DiscShape::BuildVertices(center, radius(), segmentCount, vertices); }

// Relative to the terrain last handled in Explode's loop, not to the world.
ClipBounds Bomb::GetBounds() const { return DiscShape::GetBounds(currentTouchPoint, radius()); }

bool Bomb::CheckBlockOverlapping(glm::vec2 p, float size) const {
  return DiscShape::CheckBlockOverlapping(currentTouchPoint, radius(), p, size);
}
