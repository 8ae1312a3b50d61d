#pragma once
// LevelLook: how a level's gemstones look, handed to the level builder with
// the level assets. The rules do not depend on it: an empty look gives each
// stone a plain faceted ball in its hardness colour and a plain shard burst,
// which is what headless tests see. The app's content fills it
// (app/content/level_look_content).
#include <functional>
#include <memory>

#include "platform/render/material.h"

namespace plat {
class Mesh;
class Node;
class ParticleSystem;
}  // namespace plat

struct LevelLook {
  // The stone's model for its level; null keeps the plain ball.
  std::function<std::shared_ptr<plat::Mesh>(int stoneLevel)> gemModel;
  plat::MaterialPtr gemMaterial;  // with gemModel: the material its mesh is drawn with
  // Dresses the burst a crushed stone throws.
  std::function<void(plat::ParticleSystem& fx, int stoneLevel)> gemShards;
  // Adds the stone's hardness tag under `model` (the node hidden when it is crushed).
  std::function<void(plat::Node& model, int stoneLevel)> gemTag;
};
