/*
 * Plays out the two results of hitting a stone, breaking or holding. Neither method tests
 * strength, so the caller chooses, with CrushableBy as the rule.
 */
#include "gameplay/terrain/gem_stone.h"

#include "gameplay/board/board_roster.h"
#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"
#include "platform/render/animation_player.h"
#include "platform/render/particle_system.h"
#include "sdk/services/sound_manager.h"

void GemStone::Crush() {
  if (crushedFX) crushedFX->Play();
  Quenvo::SoundManager::PlaySoundEffect("Crush");
  // With no current board or level the gain is not counted, yet the stone still breaks.
  if (BoardRoster::Current)
    if (::Level* level = BoardRoster::Current->level()) level->OnGemstoneCrushed(gain);
  if (boxCollider) boxCollider->SetEnabled(false);
  if (plat::Node* model = node().GetChild(0)) model->SetActive(false);
}

void GemStone::Resist() {
  if (anim) anim->Play();
  Quenvo::SoundManager::PlaySoundEffect("Resist");
}
