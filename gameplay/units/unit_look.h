#pragma once
// UnitLook: how the units of one type look, move and sparkle, handed to the
// unit template when it is registered. Nothing in the game's rules depends on
// it: an empty look gives every level the template's plain shape, a still
// animator, a plain bomb and plain bursts, which is what headless tests see.
// The app's content fills it (app/content/unit_look_content).
//
// A level model with a figure:
//   LevelK        Animator; scale 1, so the merge pop can grow it
//     Pose        MeshRenderer with the figure; the clips move this node
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/animation_clip.h"
#include "platform/render/material.h"

namespace plat {
class Mesh;
class Node;
class ParticleSystem;
}  // namespace plat

struct UnitLook {
  static constexpr const char* kPoseNode = "Pose";

  // One figure per level; a level with none shows the template's plain shape.
  std::vector<std::shared_ptr<plat::Mesh>> figures;
  plat::MaterialPtr figureMaterial;
  // Clips for the animator's states by state name ("Idle", "Dig", "DepositBomb",
  // "Victory", "Defeat", "Damage", "Die"); a state with none holds still.
  std::map<std::string, plat::AnimationClipPtr> clips;
  // The bomb a bomber carries, drawn in its holder's unit sphere.
  std::shared_ptr<plat::Mesh> bombFigure;
  plat::MaterialPtr bombMaterial;

  // Effects: each is handed the particle system the template made for it.
  std::function<void(plat::ParticleSystem& fx, float radius)> explosion;
  std::function<void(plat::ParticleSystem& fx)> appear;
  std::function<void(plat::ParticleSystem& fx)> levelUp;
  std::function<void(plat::ParticleSystem& fx)> deathPuff;
  // Dresses the unit's "Lv N" label node, whose text the board writes.
  std::function<void(plat::Node& unitRoot, plat::Node& label)> levelTag;
};
