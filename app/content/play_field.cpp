#include "app/content/play_field.h"

#include <cmath>
#include <string>

#include "app/content/mesh_kit.h"
#include "app/content/palette.h"
#include "app/content/portrait_lens.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_list.h"

namespace {

plat::MeshRenderer& Show(plat::Scene& scene, const std::string& name, const std::shared_ptr<plat::Mesh>& mesh,
                         const plat::MaterialPtr& material, plat::Node* parent = nullptr) {
  plat::Node& n = scene.CreateNode(name, parent);
  auto& r = n.AddComponent<plat::MeshRenderer>();
  r.mesh = mesh;
  r.material = material;
  r.castShadow = false;
  return r;
}

// Walls give bodies all of their speed back and nothing slows a slide along them.
void MakeBouncy(plat::BoxCollider& box) {
  box.material.bounciness = 1.f;
  box.material.bounceCombine = plat::PhysicMaterialCombine::Maximum;
  box.material.dynamicFriction = box.material.staticFriction = 0.f;
  box.material.frictionCombine = plat::PhysicMaterialCombine::Minimum;
}

plat::Node& SolidBox(plat::Scene& scene, const std::string& name, const char* layer, glm::vec3 center, glm::vec3 size) {
  plat::Node& n = scene.CreateNode(name);
  n.SetLayer(plat::LayerMask::NameToLayer(layer));
  n.SetPosition(center);
  n.AddComponent<plat::BoxCollider>().size = size;
  return n;
}

// The board: a wooden slab with the 18 tiles in two shades of grass on it.
std::shared_ptr<plat::Mesh> BoardMesh() {
  MeshKit kit;
  kit.Add(PartMeshes::RoundedBox(), {{0.5f, -0.2f, 0.f}, {6.5f, 0.4f, 3.5f}}, Palette::kBoardWood);
  for (int x = -2; x <= 3; ++x)
    for (int z = -1; z <= 1; ++z) {
      const glm::vec4 c = (x + z) % 2 == 0 ? Palette::kTileLight : Palette::kTileDark;
      kit.Add(PartMeshes::RoundedBox(), {{static_cast<float>(x), 0.f, static_cast<float>(z)}, {0.94f, 0.08f, 0.94f}}, c);
    }
  return kit.Finish();
}

// Ground all round the pit, at the height of the terrain's top; the pit is a hole in it.
std::shared_ptr<plat::Mesh> MeadowMesh() {
  MeshKit kit;
  const float y = -0.06f;
  const float far = 40.f;
  const struct {
    float x0, x1, z0, z1;
  } strips[] = {
      {-30.f, PlayField::kPitMinX - 0.5f, -12.f, far},  // left
      {PlayField::kPitMaxX + 0.5f, 31.f, -12.f, far},   // right
      {PlayField::kPitMinX - 0.5f, PlayField::kPitMaxX + 0.5f, PlayField::kPitFarZ + 0.5f, far},  // beyond
      {PlayField::kPitMinX - 0.5f, PlayField::kPitMaxX + 0.5f, -12.f, -3.f},                       // behind the board
  };
  for (const auto& s : strips)
    kit.Add(PartMeshes::Box(), {{(s.x0 + s.x1) * 0.5f, y - 0.5f, (s.z0 + s.z1) * 0.5f}, {s.x1 - s.x0, 1.f, s.z1 - s.z0}},
            Palette::kMeadow);
  return kit.Finish();
}

// The pit's floor: pale sandstone with a few darker flags, so a dug lane reads at a glance.
std::shared_ptr<plat::Mesh> PitFloorMesh() {
  MeshKit kit;
  // Half a unit wider than the pit all round, under the walls.
  const float w = PlayField::kPitMaxX - PlayField::kPitMinX + 1.f;
  const float d = PlayField::kPitFarZ + 0.5f - 1.5f;
  const glm::vec3 centre{(PlayField::kPitMinX + PlayField::kPitMaxX) * 0.5f, PlayField::kPitFloorY - 0.25f,
                         (PlayField::kPitFarZ + 0.5f + 1.5f) * 0.5f};
  kit.Add(PartMeshes::Box(), {centre, {w, 0.5f, d}}, Palette::kPitFloor);
  const float stone = 1.f;
  for (float z = 2.f + stone * 0.5f; z < PlayField::kPitFarZ; z += stone)
    for (float x = PlayField::kPitMinX + stone * 0.5f; x < PlayField::kPitMaxX; x += stone) {
      const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
      if ((ix * 5 + iz * 3) % 4 != 0) continue;
      kit.Add(PartMeshes::RoundedBox(), {{x, PlayField::kPitFloorY - 0.02f, z}, {stone * 0.8f, 0.06f, stone * 0.8f}},
              Palette::kPitStone);
    }
  return kit.Finish();
}

// Under the board: the slab's bed, filling the walled area round the tiles.
std::shared_ptr<plat::Mesh> BoardBedMesh() {
  MeshKit kit;
  kit.Add(PartMeshes::Box(), {{0.5f, -0.6f, -0.5f}, {7.f, 1.f, 4.f}}, Palette::kBoardBed);
  return kit.Finish();
}

// The ledge between the board and the pit, and the rims the walls stand on.
std::shared_ptr<plat::Mesh> LedgeMesh() {
  MeshKit kit;
  kit.Add(PartMeshes::Box(), {{0.5f, -0.5f, 1.75f}, {7.f, 1.f, 0.5f}}, Palette::kLedge);
  return kit.Finish();
}

std::shared_ptr<plat::Mesh> TreeMesh(float height, float crown) {
  MeshKit kit;
  kit.Add(PartMeshes::Cylinder(), {{0.f, height * 0.3f, 0.f}, {0.22f, height * 0.6f, 0.22f}}, Palette::kTrunk);
  kit.Add(PartMeshes::Sphere(), {{0.f, height * 0.7f, 0.f}, {crown, crown * 0.9f, crown}}, Palette::kLeaves);
  kit.Add(PartMeshes::SmallSphere(), {{crown * 0.28f, height * 0.7f + crown * 0.3f, -crown * 0.15f}, glm::vec3(crown * 0.6f)},
          Palette::kLeavesLight);
  return kit.Finish();
}

std::shared_ptr<plat::Mesh> PineMesh(float height) {
  MeshKit kit;
  kit.Add(PartMeshes::Cylinder(), {{0.f, 0.25f, 0.f}, {0.2f, 0.5f, 0.2f}}, Palette::kTrunk);
  for (int i = 0; i < 3; ++i) {
    const float s = 1.f - 0.25f * static_cast<float>(i);
    kit.Add(PartMeshes::Cone(), {{0.f, 0.6f + height * 0.22f * static_cast<float>(i), 0.f}, {1.3f * s, height * 0.35f, 1.3f * s}},
            i % 2 ? Palette::kPineLight : Palette::kPine);
  }
  return kit.Finish();
}

std::shared_ptr<plat::Mesh> RocksMesh() {
  MeshKit kit;
  kit.Add(PartMeshes::LowSphere(), {{0.f, 0.1f, 0.f}, {0.9f, 0.55f, 0.7f}, {0.f, 20.f, 0.f}}, Palette::kRock);
  kit.Add(PartMeshes::LowSphere(), {{0.5f, 0.05f, 0.3f}, {0.5f, 0.35f, 0.45f}, {0.f, 60.f, 0.f}}, Palette::kRockLight);
  return kit.Finish();
}

std::shared_ptr<plat::Mesh> FlowersMesh() {
  MeshKit kit;
  const glm::vec4 colours[] = {Palette::kFlowerA, Palette::kFlowerB, Palette::kFlowerC};
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 2.4f;
    const glm::vec3 p{std::cos(a) * 0.45f * static_cast<float>(i % 3), 0.04f, std::sin(a) * 0.4f};
    kit.Add(PartMeshes::SmallSphere(), {p, {0.18f, 0.1f, 0.18f}}, colours[i % 3]);
  }
  return kit.Finish();
}

void Scatter(plat::Scene& scene, plat::Node& parent, const plat::MaterialPtr& look) {
  const auto oak = TreeMesh(2.2f, 1.7f), bigOak = TreeMesh(2.8f, 2.2f), pine = PineMesh(2.6f);
  const auto rocks = RocksMesh(), flowers = FlowersMesh();
  const struct {
    const std::shared_ptr<plat::Mesh>* mesh;
    glm::vec3 at;
    float turn;
  } things[] = {
      {&bigOak, {-5.6f, 0.f, 13.8f}, 0.f},  {&pine, {-4.6f, 0.f, 15.6f}, 30.f},   {&oak, {-2.2f, 0.f, 14.6f}, 70.f},
      {&pine, {0.3f, 0.f, 15.9f}, 10.f},    {&oak, {2.6f, 0.f, 14.3f}, 200.f},    {&bigOak, {5.3f, 0.f, 15.2f}, 90.f},
      {&pine, {7.0f, 0.f, 13.0f}, 45.f},    {&oak, {-6.4f, 0.f, 10.5f}, 120.f},   {&pine, {-6.8f, 0.f, 7.0f}, 0.f},
      {&oak, {7.4f, 0.f, 9.6f}, 15.f},      {&pine, {7.2f, 0.f, 5.4f}, 80.f},     {&bigOak, {-7.f, 0.f, 3.f}, 150.f},
      {&oak, {7.6f, 0.f, 1.2f}, 60.f},      {&pine, {-4.6f, 0.f, 18.4f}, 0.f},    {&oak, {3.9f, 0.f, 18.0f}, 0.f},
      {&rocks, {-4.3f, 0.f, 12.9f}, 0.f},   {&rocks, {5.1f, 0.f, 11.4f}, 140.f},  {&rocks, {-4.4f, 0.f, 6.0f}, 75.f},
      {&rocks, {5.2f, 0.f, 3.9f}, 210.f},   {&rocks, {-1.0f, 0.f, 13.4f}, 30.f},  {&flowers, {-4.3f, 0.f, 9.1f}, 0.f},
      {&flowers, {5.1f, 0.f, 7.4f}, 90.f},  {&flowers, {1.4f, 0.f, 13.2f}, 40.f}, {&flowers, {-4.2f, 0.f, 2.0f}, 0.f},
      {&flowers, {5.0f, 0.f, -1.2f}, 0.f},  {&rocks, {-4.3f, 0.f, -1.8f}, 0.f},
  };
  int i = 0;
  for (const auto& t : things) {
    plat::MeshRenderer& r = Show(scene, "Scenery" + std::to_string(i++), *t.mesh, look, &parent);
    r.node().SetPosition(t.at);
    r.node().SetLocalEulerAngles({0.f, t.turn, 0.f});
  }
}

}  // namespace

void PlayField::SetUpCamera(plat::Camera& camera) {
  camera.backgroundColor = Palette::kSky;
  camera.fieldOfView = kCameraFieldOfView;
  camera.node().AddComponent<PortraitLens>().referenceFieldOfView = kCameraFieldOfView;
}

void PlayField::Build(plat::Scene& scene) {
  // Sun from behind the player's left shoulder: tops bright, the walls of
  // dug lanes in shade.
  plat::Node& light = scene.CreateNode("Directional Light");
  light.SetEulerAngles(glm::vec3(62.f, 28.f, 0.f));
  auto& sun = light.AddComponent<plat::Light>();
  sun.color = glm::vec4(1.f, 0.96f, 0.88f, 1.f);
  sun.intensity = 0.72f;
  plat::RenderSettings::Current().ambientLight = glm::vec3(0.43f, 0.45f, 0.52f);

  // Vertex colours carry every look; one white material draws the whole field.
  auto look = plat::MakeMaterial(glm::vec4(1.f), true, "PlayField");

  // The floor the drag ray lands on: the board's area, its top at height 0.
  plat::Node& floor = SolidBox(scene, "Floor", "Floor", {0.5f, -0.5f, -0.5f}, {7.f, 1.f, 4.f});
  Show(scene, "FloorMesh", BoardMesh(), look, &floor).node().SetLocalPosition({-0.5f, 0.5f, 0.5f});

  plat::Node& ground = scene.CreateNode("Ground");
  Show(scene, "PitFloor", PitFloorMesh(), look, &ground);
  Show(scene, "Ledge", LedgeMesh(), look, &ground);
  Show(scene, "BoardBed", BoardBedMesh(), look, &ground);
  Show(scene, "Meadow", MeadowMesh(), look, &ground);
  Scatter(scene, ground, look);

  // Walls round the board, and an outer ring far beyond any level's own walls
  // so that a body can never fly off for good.
  auto wallLook = plat::MakeMaterial(Palette::kBoardWall, true, "BoardWall");
  const struct {
    const char* name;
    glm::vec3 center, size;
    bool visible;
  } walls[] = {
      {"WallLeft", {-3.25f, 0.f, -0.5f}, {0.5f, 2.f, 4.f}, true},
      {"WallRight", {4.25f, 0.f, -0.5f}, {0.5f, 2.f, 4.f}, true},
      {"WallBack", {0.5f, 0.f, -2.75f}, {8.f, 2.f, 0.5f}, true},
      {"OuterWallLeft", {-6.25f, 0.f, 7.f}, {0.5f, 2.f, 20.f}, false},
      {"OuterWallRight", {7.25f, 0.f, 7.f}, {0.5f, 2.f, 20.f}, false},
      {"OuterWallFar", {0.5f, 0.f, 16.75f}, {14.f, 2.f, 0.5f}, false},
  };
  for (const auto& w : walls) {
    plat::Node& n = SolidBox(scene, w.name, "Wall", w.center, w.size);
    MakeBouncy(*n.GetComponent<plat::BoxCollider>());
    if (w.visible) Show(scene, std::string(w.name) + "Mesh", plat::Primitives::Box(w.size), wallLook, &n);
  }

  // The units zone: a body that has left it and comes back glides home.
  plat::Node& zone = scene.CreateNode("UnitsZone");
  zone.SetTag("UnitsZone");
  zone.SetLayer(plat::LayerMask::NameToLayer("Zone"));
  zone.SetPosition({0.5f, 0.f, -0.5f});
  auto& zoneBox = zone.AddComponent<plat::BoxCollider>();
  zoneBox.isTrigger = true;
  zoneBox.size = {7.f, 2.f, 4.f};
}
