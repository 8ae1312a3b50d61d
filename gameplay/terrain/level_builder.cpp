/*
 * Builds a level's node tree in two stages. The constructor prepares the materials, the meshes and
 * the stones' animation clip, keeping the per-item ones in lists that run parallel to the
 * description's own. Build then makes a root, attaches and fills the Level, and calls one helper
 * per terrain, wall and stone, passing the index that picks both the description entry and its
 * prepared resource. Content of other kinds is added last, by the builders found in
 * LevelContentBuilders. Build changes nothing in the builder, so it can run again for another copy
 * that shares the same resources.
 */
#include "gameplay/terrain/level_builder.h"

#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "gameplay/terrain/level_content_builders.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/animation_player.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "sdk/pools/spawn_pool_ref.h"

namespace {

// An unknown name gives layer 0 instead of the negative lookup result, so the callers can pass the
// value straight to SetLayer.
int LayerNamed(const char* name) {
  const int layer = plat::LayerMask::NameToLayer(name);
  return layer < 0 ? 0 : layer;
}

// Harder stones look colder.
glm::vec4 GemColor(int level) {
  static const glm::vec4 palette[] = {{0.45f, 0.9f, 0.45f, 1.f}, {0.3f, 0.75f, 1.f, 1.f}, {0.7f, 0.4f, 1.f, 1.f},
                                      {1.f, 0.35f, 0.55f, 1.f},  {1.f, 0.8f, 0.2f, 1.f}};
  const int n = static_cast<int>(std::size(palette));
  // Levels past the palette start again from its first colour: level 7 takes index 7 % 5 = 2.
  // Negative levels become 0 first, because % keeps the sign in C++ and would index before the
  // array.
  return palette[(level < 0 ? 0 : level) % n];
}

// Walls send a body back with all of its speed and none of it lost to
// sliding, whatever the body's own surface says.
plat::PhysicMaterial BouncyWallMaterial() {
  plat::PhysicMaterial m;
  m.bounciness = 1.f;
  m.dynamicFriction = 0.f;
  m.staticFriction = 0.f;
  // Maximum lets the wall's bounciness of 1 win over a lower one on the body, and Minimum lets its
  // friction of 0 win over a higher one.
  m.bounceCombine = plat::PhysicMaterialCombine::Maximum;
  m.frictionCombine = plat::PhysicMaterialCombine::Minimum;
  return m;
}

}  // namespace

LevelBuilder::LevelBuilder(LevelDescription description, LevelAssets assets)
    : description_(std::move(description)), assets_(std::move(assets)) {
  // The parameters have been moved from by now, so the loops must read description_. They append
  // one entry per item in list order; skipping an item here would shift the index that the Build
  // helpers use.
  for (const auto& t : description_.terrains)
    terrainMaterials_.push_back(plat::MakeMaterial(t.color, true, description_.name + " terrain"));
  for (const auto& w : description_.walls) {
    wallMaterials_.push_back(plat::MakeMaterial(w.color, true, description_.name + " wall"));
    // A wall's mesh depends on its size, so it gets its own, while the stones share the single
    // mesh made below.
    wallMeshes_.push_back(plat::Primitives::Box(w.size));
  }
  for (const auto& g : description_.gemstones) gemMaterials_.push_back(plat::MakeMaterial(GemColor(g.Level), true, "gemstone"));
  // The radius is half of the box's side, 0.4 for a side of 0.8, so the sphere stays inside the
  // stone's collider.
  gemMesh_ = plat::Primitives::Sphere(kGemStoneSize * 0.5f, 6, 4);  // few facets read as a cut stone
  auto resist = std::make_shared<plat::AnimationClip>("Resist");
  // "Model" must match the name of the child made in BuildGemStone. The scale swells to 1.25, dips
  // to 0.9 and ends at 1 again, so a finished play leaves the stone at its normal size.
  resist->Scale("Model", {{0.f, glm::vec3(1.f)}, {0.08f, glm::vec3(1.25f)}, {0.2f, glm::vec3(0.9f)}, {0.3f, glm::vec3(1.f)}},
                plat::Interpolation::Smooth);
  resistClip_ = resist;
}

plat::Node& LevelBuilder::Build(plat::Scene& scene, plat::Node* parent) const {
  plat::Node& root = scene.CreateNode(description_.name, parent);
  // Must come before AddComponent: on an active node the Level could wake before its pool, gain
  // and threshold are set.
  root.SetActive(false);

  Level& level = root.AddComponent<Level>();
  level.fxPoolRef = assets_.digFxPool;
  level.gainPerBlock = description_.gainPerBlock;
  level.diggingPercentageToWin = description_.diggingPercentageToWin;

  for (std::size_t i = 0; i < description_.terrains.size(); ++i) BuildTerrain(scene, root, i);
  for (std::size_t i = 0; i < description_.walls.size(); ++i) BuildWall(scene, root, i);
  for (std::size_t i = 0; i < description_.gemstones.size(); ++i) BuildGemStone(scene, root, i);

  // Pairs each kind with whether the description holds any of it, so a registered builder isn't
  // called for an empty list.
  const std::pair<const char*, bool> others[] = {
      {LevelContentBuilders::kGates, !description_.gates.empty()},
      {LevelContentBuilders::kEnemies, !description_.enemies.empty()},
      {LevelContentBuilders::kShootingBeats, !description_.shootingBeats.empty()},
  };
  for (const auto& [kind, present] : others)
    if (present)
      if (const auto* build = LevelContentBuilders::Find(kind)) (*build)(description_, root);

  root.SetActive(true);
  return root;
}

void LevelBuilder::BuildTerrain(plat::Scene& scene, plat::Node& root, std::size_t i) const {
  const TerrainDescription& d = description_.terrains[i];
  plat::Node& n = scene.CreateNode("Terrain", &root);
  n.SetLocalPosition(d.position);
  auto& terrain = n.AddComponent<DestructibleTerrain>();
  // Only settings are handed over here; the node gets no renderer or collider from this method.
  terrain.material = terrainMaterials_[i];
  terrain.blockSize = d.blockSize;
  terrain.resolutionX = d.resolutionX;
  terrain.resolutionY = d.resolutionY;
  terrain.depth = d.depth;
  terrain.simplifyEpsilonPercent = d.simplifyEpsilonPercent;
  terrain.blockLayer = d.blockLayer;
}

void LevelBuilder::BuildWall(plat::Scene& scene, plat::Node& root, std::size_t i) const {
  const WallDescription& d = description_.walls[i];
  plat::Node& n = scene.CreateNode("Wall", &root);
  n.SetLayer(LayerNamed("Wall"));
  n.SetLocalPosition(d.position);
  auto& box = n.AddComponent<plat::BoxCollider>();
  // The collider takes the same size that the constructor gave to Primitives::Box, so the visible
  // wall and the solid one agree. Change both together.
  box.size = d.size;
  box.material = BouncyWallMaterial();
  auto& renderer = n.AddComponent<plat::MeshRenderer>();
  renderer.mesh = wallMeshes_[i];
  renderer.material = wallMaterials_[i];
}

void LevelBuilder::BuildGemStone(plat::Scene& scene, plat::Node& root, std::size_t i) const {
  const GemStoneDescription& d = description_.gemstones[i];
  plat::Node& n = scene.CreateNode("GemStone", &root);
  n.SetTag("GemStone");
  n.SetLayer(LayerNamed("GemStone"));
  n.SetLocalPosition(d.position);

  const LevelLook* look = assets_.look.get();
  plat::Node& model = scene.CreateNode("Model", &n);  // the first child: hidden when crushed
  auto& renderer = model.AddComponent<plat::MeshRenderer>();
  // The look itself, its gemModel function and the figure it returns may each be missing; any of
  // these leaves figure null and the stone falls back to the shared sphere.
  std::shared_ptr<plat::Mesh> figure = look && look->gemModel ? look->gemModel(d.Level) : nullptr;
  renderer.mesh = figure ? figure : gemMesh_;
  // The look's material goes only with the look's own figure. A non-null figure also proves that
  // look is non-null, which is why it can be dereferenced here without another test.
  renderer.material = figure && look->gemMaterial ? look->gemMaterial : gemMaterials_[i];
  if (look && look->gemTag) look->gemTag(model, d.Level);

  plat::Node& fxNode = scene.CreateNode("CrushedFX", &n);
  auto& fx = fxNode.AddComponent<plat::ParticleSystem>();
  fx.loop = false;
  fx.playOnAwake = false;
  fx.duration = 1.f;
  fx.startLifetime = plat::MinMaxFloat(0.4f, 0.8f);
  fx.startSpeed = plat::MinMaxFloat(2.f, 4.f);
  fx.startSize = plat::MinMaxFloat(0.1f, 0.2f);
  fx.startColor = plat::MinMaxColor(GemColor(d.Level));
  fx.gravityModifier = 1.f;
  // With no steady rate, the burst at time 0 is the effect's whole emission.
  fx.rateOverTime = 0.f;
  fx.shape = plat::ParticleSystem::Shape::Sphere;
  fx.radius = kGemStoneSize * 0.4f;
  fx.bursts = {plat::ParticleBurst{0.f, 16, 1, 0.01f}};
  // Runs after the defaults are set, so the look can override any of them.
  if (look && look->gemShards) look->gemShards(fx, d.Level);

  auto& box = n.AddComponent<plat::BoxCollider>();
  box.size = glm::vec3(kGemStoneSize);

  auto& player = n.AddComponent<plat::AnimationPlayer>();
  player.clip = resistClip_;
  player.playAutomatically = false;

  // Added after the effect, the player and the collider, since it keeps plain pointers to them.
  // They belong to this node and its child, so the stone doesn't own them.
  auto& stone = n.AddComponent<GemStone>();
  stone.Level = d.Level;
  stone.gain = d.gain;
  stone.crushedFX = &fx;
  stone.anim = &player;
  stone.boxCollider = &box;
}
