/*
 * Builds the meshes and materials that combat is drawn with, from primitive shapes and plain
 * colours. An enemy look is a body plus one accent shape, described by a row of a table that Make
 * turns into meshes and materials through Shape and Lit. Balls, flashes and gates have no table
 * and are set up directly in Make. Each call of Make fills a new CombatLooks.
 */
#include "app/content/combat_look_content.h"

#include "platform/render/primitives.h"

namespace {

using plat::Primitives;

plat::MaterialPtr Lit(glm::vec4 color, const char* name) { return plat::MakeMaterial(color, true, name); }

// Like Lit, with an emission of 60% of the colour added so the ball stands out in shade. The
// enemies' ball, red 0.9, emits red 0.54. The emission's alpha is set to 0, whatever the colour's
// own.
plat::MaterialPtr Glow(glm::vec4 color, const char* name) {
  auto m = plat::MakeMaterial(color, true, name);
  m->emission = glm::vec4(glm::vec3(color) * 0.6f, 0.f);
  return m;
}

// One row of the look table. body and accent use the same shape numbers, which Shape resolves, and
// the scales give those shapes their proportions.
struct LookRecipe {
  const char* name;
  int body;  // 0 sphere, 1 cone, 2 cylinder, 3 capsule, 4 box
  glm::vec3 bodyScale;
  glm::vec4 bodyColor;
  int accent;
  glm::vec3 accentScale;
  glm::vec3 accentOffset;
  glm::vec4 accentColor;
};

// Families grow with health: seeds and sprouts, fungi, birds, bats, spiders, bees.
constexpr glm::vec4 kEye{0.05f, 0.05f, 0.05f, 1.f};
// The row's position is the look's index: row 0 is Seed and row 8 is Bird, so moving a row changes
// what an index shows. Too many rows fail to compile, but too few compile and leave the last looks
// with a null name and shape 0.
const LookRecipe kLookRecipes[Enemy::kLookCount] = {
    {"Seed", 0, {0.45f, 0.35f, 0.45f}, {0.55f, 0.4f, 0.22f, 1.f}, 1, {0.12f, 0.2f, 0.12f}, {0.f, 0.25f, 0.f}, {0.4f, 0.7f, 0.3f, 1.f}},
    {"Sprout", 1, {0.45f, 0.6f, 0.45f}, {0.35f, 0.75f, 0.3f, 1.f}, 0, {0.3f, 0.12f, 0.3f}, {0.f, 0.35f, 0.f}, {0.5f, 0.9f, 0.4f, 1.f}},
    {"FlowerPot", 2, {0.55f, 0.3f, 0.55f}, {0.8f, 0.42f, 0.25f, 1.f}, 0, {0.45f, 0.35f, 0.45f}, {0.f, 0.55f, 0.f}, {1.f, 0.45f, 0.7f, 1.f}},
    {"Mushroom", 2, {0.25f, 0.25f, 0.25f}, {0.95f, 0.9f, 0.8f, 1.f}, 0, {0.6f, 0.3f, 0.6f}, {0.f, 0.5f, 0.f}, {0.75f, 0.55f, 0.35f, 1.f}},
    {"Fungi", 2, {0.3f, 0.3f, 0.3f}, {0.9f, 0.88f, 0.8f, 1.f}, 0, {0.75f, 0.35f, 0.75f}, {0.f, 0.6f, 0.f}, {0.55f, 0.35f, 0.7f, 1.f}},
    {"Toadstool", 2, {0.35f, 0.35f, 0.35f}, {0.95f, 0.92f, 0.85f, 1.f}, 0, {0.95f, 0.45f, 0.95f}, {0.f, 0.7f, 0.f}, {0.9f, 0.12f, 0.1f, 1.f}},
    {"Chick", 0, {0.45f, 0.45f, 0.45f}, {1.f, 0.88f, 0.3f, 1.f}, 1, {0.1f, 0.15f, 0.1f}, {0.f, 0.25f, 0.22f}, {1.f, 0.55f, 0.1f, 1.f}},
    {"Fledgling", 0, {0.55f, 0.5f, 0.55f}, {0.85f, 0.7f, 0.45f, 1.f}, 1, {0.12f, 0.18f, 0.12f}, {0.f, 0.3f, 0.27f}, {1.f, 0.6f, 0.1f, 1.f}},
    {"Bird", 3, {0.45f, 0.4f, 0.45f}, {0.3f, 0.55f, 0.95f, 1.f}, 4, {1.2f, 0.06f, 0.3f}, {0.f, 0.5f, 0.f}, {0.2f, 0.35f, 0.8f, 1.f}},
    {"Bat", 0, {0.4f, 0.4f, 0.4f}, {0.35f, 0.3f, 0.4f, 1.f}, 4, {0.9f, 0.05f, 0.3f}, {0.f, 0.25f, 0.f}, {0.2f, 0.18f, 0.25f, 1.f}},
    {"VampireBat", 0, {0.5f, 0.5f, 0.5f}, {0.45f, 0.15f, 0.25f, 1.f}, 4, {1.1f, 0.05f, 0.35f}, {0.f, 0.3f, 0.f}, {0.3f, 0.05f, 0.1f, 1.f}},
    {"BatLord", 3, {0.55f, 0.45f, 0.55f}, {0.35f, 0.1f, 0.35f, 1.f}, 4, {1.5f, 0.06f, 0.45f}, {0.f, 0.6f, 0.f}, {0.15f, 0.02f, 0.15f, 1.f}},
    {"Spider", 0, {0.5f, 0.35f, 0.6f}, {0.12f, 0.12f, 0.12f, 1.f}, 4, {0.9f, 0.05f, 0.08f}, {0.f, 0.12f, 0.f}, {0.2f, 0.2f, 0.2f, 1.f}},
    {"SpiderToxin", 0, {0.6f, 0.42f, 0.7f}, {0.1f, 0.3f, 0.1f, 1.f}, 4, {1.05f, 0.05f, 0.1f}, {0.f, 0.15f, 0.f}, {0.55f, 1.f, 0.2f, 1.f}},
    {"SpiderKing", 0, {0.85f, 0.6f, 0.95f}, {0.3f, 0.1f, 0.45f, 1.f}, 1, {0.35f, 0.35f, 0.35f}, {0.f, 0.5f, 0.f}, {1.f, 0.8f, 0.2f, 1.f}},
    {"Bee", 3, {0.3f, 0.25f, 0.3f}, {1.f, 0.8f, 0.1f, 1.f}, 4, {0.6f, 0.04f, 0.25f}, {0.f, 0.45f, 0.f}, {0.85f, 0.95f, 1.f, 1.f}},
    {"Bumble", 0, {0.55f, 0.5f, 0.6f}, {0.95f, 0.7f, 0.1f, 1.f}, 2, {0.58f, 0.06f, 0.58f}, {0.f, 0.25f, 0.f}, kEye},
    {"Sting", 3, {0.45f, 0.4f, 0.5f}, {1.f, 0.55f, 0.05f, 1.f}, 1, {0.15f, 0.4f, 0.15f}, {0.f, 0.1f, -0.35f}, kEye},
};

// Shapes come at a standard size, so a recipe's scale can be read as a size: the sphere has radius
// 0.5 and is 1 across, which makes Seed's body 0.45 x 0.35 x 0.45. A number outside 1 to 4 gives a
// sphere, so a mistyped kind raises no error.
std::shared_ptr<plat::Mesh> Shape(int kind) {
  switch (kind) {
    case 1: return Primitives::Cone(0.5f, 1.f, 16);
    case 2: return Primitives::Cylinder(0.5f, 1.f, 16);
    case 3: return Primitives::Capsule(0.5f, 2.f, 16, 6);
    case 4: return Primitives::Box();
    default: return Primitives::Sphere(0.5f, 16, 10);
  }
}

}  // namespace

std::shared_ptr<const CombatLooks> CombatLookContent::Make() {
  auto l = std::make_shared<CombatLooks>();
  l->tierColors = {glm::vec4(1.f, 0.95f, 0.6f, 1.f), glm::vec4(1.f, 0.6f, 0.2f, 1.f), glm::vec4(1.f, 0.3f, 0.7f, 1.f),
                   glm::vec4(0.35f, 0.95f, 1.f, 1.f)};
  // A higher tier is a bigger ball as well as another colour. When kTierCount grows, add a radius
  // here and a colour above; a missing radius would compile as 0.
  const float radii[Ball::kTierCount] = {0.16f, 0.19f, 0.22f, 0.26f};
  for (int t = 0; t < Ball::kTierCount; ++t) {
    l->ballMeshes[t] = Primitives::Sphere(radii[t], 12, 8);
    l->ballMaterials[t] = Glow(l->tierColors[t], "Ball");
  }
  l->flashMesh = Primitives::Cylinder(0.5f, 0.02f, 20);
  l->flashMaterial = plat::MakeMaterial(glm::vec4(1.f, 0.9f, 0.6f, 0.9f), false, "BallFlash");
  l->flashMaterial->transparent = true;
  // Additive blending adds the flash's colour to what is behind it, so overlapping flashes get
  // brighter instead of covering each other.
  l->flashMaterial->additive = true;
  l->enemyBallMesh = Primitives::Sphere(0.18f, 12, 8);
  l->enemyBallMaterial = Glow(glm::vec4(0.9f, 0.15f, 0.2f, 1.f), "EnemyBall");

  for (int i = 0; i < Enemy::kLookCount; ++i) {
    const LookRecipe& s = kLookRecipes[i];
    EnemyLook& look = l->enemies[static_cast<std::size_t>(i)];
    look.body = Shape(s.body);
    look.bodyScale = s.bodyScale;
    look.bodyMaterial = Lit(s.bodyColor, s.name);
    look.accent = Shape(s.accent);
    look.accentScale = s.accentScale;
    look.accentOffset = s.accentOffset;
    look.accentMaterial = Lit(s.accentColor, s.name);
  }
  // A single white material shared by the looks, so it is kept beside the enemies array and not in
  // it.
  l->hitFlash = plat::MakeMaterial(glm::vec4(1.f), false, "EnemyHitFlash");
  l->cubeMesh = Primitives::Box();
  l->cubeMaterial = Lit(glm::vec4(0.6f, 0.6f, 0.6f, 1.f), "EnemyCube");
  l->gateMesh = Primitives::Box();
  // Split gates are green at alpha 0.45, plain ones grey at 0.35. Both materials are named "Gate",
  // so the name can't tell them apart.
  l->gateSplitMaterial = plat::MakeMaterial(glm::vec4(0.3f, 0.9f, 0.5f, 0.45f), false, "Gate");
  l->gateSplitMaterial->transparent = true;
  l->gatePlainMaterial = plat::MakeMaterial(glm::vec4(0.7f, 0.7f, 0.75f, 0.35f), false, "Gate");
  l->gatePlainMaterial->transparent = true;
  // The pointer becomes one to const here, so changes to the looks belong above this line.
  return l;
}
