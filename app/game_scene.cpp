#include "app/game_scene.h"

#include <memory>
#include <stdexcept>

#include "app/game_screens.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/combat/combat_content.h"
#include "gameplay/terrain/level_templates.h"
#include "gameplay/units/unit_template.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_queries.h"
#include "platform/pooling/spawn_pool.h"
#include "platform/render/animator.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/levels/level_settings.h"
#include "sdk/pools/spawn_pool_ref.h"

namespace {

constexpr const char* kDigFxTemplate = "DigFx";

// A phone held upright: the board in the lower part of the screen, clear of
// the banner strip, and the terrain rising ahead of it to the top.
const glm::vec3 kCameraPosition{0.5f, 13.f, -6.5f};
const glm::vec3 kCameraPitchDegrees{55.f, 0.f, 0.f};

struct Content {
  std::vector<UnitTemplate> units;
  std::shared_ptr<Quenvo::LevelSettings> levelSettings;
  Quenvo::SdkAssets sdk;
};

// Reads and checks every designer file; registers the unit and level templates.
Content LoadContent(plat::Engine& engine, const std::shared_ptr<Quenvo::SpawnPoolRef>& digFxPool) {
  const std::string& assets = engine.app().assetsPath;
  Content c;
  c.sdk = Quenvo::SdkAssets::Load(assets);
  for (const std::string& file : UnitTemplate::GameUnitFiles()) c.units.push_back(UnitTemplate::Load(plat::JoinPath(assets, file)));
  LevelTemplates::RegisterDirectory(plat::JoinPath(assets, GameContentPaths::kLevels), engine.templates(), LevelAssets{digFxPool});
  const std::string settingsPath = plat::JoinPath(assets, GameContentPaths::kLevelSettings);
  c.levelSettings = std::make_shared<Quenvo::LevelSettings>(Quenvo::LevelSettings::Load(settingsPath));
  c.levelSettings->RequireTemplates(engine.templates(), settingsPath);
  for (const UnitTemplate& unit : c.units) unit.Register(engine.templates());
  return c;
}

void RegisterEffectTemplates(plat::TemplateRegistry& templates) {
  if (!templates.Has(kDigFxTemplate))
    templates.Register(kDigFxTemplate, [](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
      plat::Node& fx = scene.CreateNode(kDigFxTemplate, parent);
      fx.SetActive(false);
      auto& p = fx.AddComponent<plat::ParticleSystem>();
      p.loop = false;
      p.duration = 0.5f;
      p.rateOverTime = 0.f;
      p.bursts = {plat::ParticleBurst{0.f, 6, 1, 0.01f}};
      p.shape = plat::ParticleSystem::Shape::Hemisphere;
      p.radius = 0.2f;
      p.startLifetime = plat::MinMaxFloat{0.4f};
      p.startSpeed = plat::MinMaxFloat{1.5f};
      p.startSize = plat::MinMaxFloat{0.12f};
      p.startColor = plat::MinMaxColor{glm::vec4(0.6f, 0.45f, 0.3f, 1.f)};
      fx.SetActive(true);
      return fx;
    });
}

plat::Node& SolidBox(plat::Scene& scene, const std::string& name, const char* layer, glm::vec3 center, glm::vec3 size,
                     const plat::MaterialPtr& look) {
  plat::Node& n = scene.CreateNode(name);
  n.SetLayer(plat::LayerMask::NameToLayer(layer));
  n.SetPosition(center);
  auto& box = n.AddComponent<plat::BoxCollider>();
  box.size = size;
  if (look) {
    plat::Node& visual = scene.CreateNode(name + "Mesh", &n);
    visual.SetLocalScale(size);
    auto& r = visual.AddComponent<plat::MeshRenderer>();
    r.mesh = plat::Primitives::Box();
    r.material = look;
  }
  return n;
}

void BuildPlayField(plat::Scene& scene) {
  plat::Node& light = scene.CreateNode("Directional Light");
  light.SetEulerAngles(glm::vec3(50.f, -30.f, 0.f));
  light.AddComponent<plat::Light>();

  // The floor the drag ray lands on: the board's area, its top at height 0.
  auto pad = plat::MakeMaterial(glm::vec4(0.42f, 0.62f, 0.38f, 1.f), true, "BoardPad");
  plat::Node& floor = SolidBox(scene, "Floor", "Floor", {0.5f, -0.5f, -0.5f}, {7.f, 1.f, 4.f}, nullptr);
  plat::Node& padMesh = scene.CreateNode("FloorMesh", &floor);
  padMesh.SetLocalPosition({0.f, 0.501f, 0.f});
  auto& padRenderer = padMesh.AddComponent<plat::MeshRenderer>();
  padRenderer.mesh = plat::Primitives::Plane(7.f, 4.f, 1);
  padRenderer.material = pad;
  // Ground under the terrain slab, seen through the holes.
  plat::Node& ground = scene.CreateNode("Ground");
  ground.SetPosition({0.5f, -1.05f, 7.f});
  auto& groundRenderer = ground.AddComponent<plat::MeshRenderer>();
  groundRenderer.mesh = plat::Primitives::Plane(12.f, 12.f, 1);
  groundRenderer.material = plat::MakeMaterial(glm::vec4(0.25f, 0.18f, 0.12f, 1.f), true, "Ground");

  // Walls around the board, and an outer ring far beyond any level's own walls
  // so that a body can never fly off for good.
  auto wall = plat::MakeMaterial(glm::vec4(0.8f, 0.8f, 0.82f, 1.f), true, "Wall");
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
    plat::Node& n = SolidBox(scene, w.name, "Wall", w.center, w.size, w.visible ? wall : nullptr);
    auto* box = n.GetComponent<plat::BoxCollider>();
    box->material.bounciness = 1.f;
    box->material.bounceCombine = plat::PhysicMaterialCombine::Maximum;
    box->material.dynamicFriction = box->material.staticFriction = 0.f;
    box->material.frictionCombine = plat::PhysicMaterialCombine::Minimum;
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

// Overlays dim the screen during the tutorial; "fade" plays their way out.
std::shared_ptr<const plat::AnimatorController> OverlayController() {
  static const auto controller = [] {
    auto c = std::make_shared<plat::AnimatorController>();
    c->Parameter("fade", plat::AnimatorParameterType::Trigger);
    c->State("Shown", nullptr).State("Faded", nullptr);
    c->Transition(plat::AnimatorTransition{"", "Faded", {{plat::ConditionMode::If, "fade", 0.f}}});
    return std::shared_ptr<const plat::AnimatorController>(c);
  }();
  return controller;
}

plat::Node* Overlay(plat::Node& canvas, const char* name) {
  plat::UIImage& dim = plat::CreateImage(canvas, name, plat::Stretched(), glm::vec4(0.f, 0.f, 0.f, 0.45f));
  dim.raycastTarget = false;  // the highlighted buttons stay pressable through it
  plat::Node& n = dim.node();
  auto& animator = n.AddComponent<plat::Animator>();
  animator.controller = OverlayController();
  n.SetActive(false);
  return &n;
}

plat::Node* Hint(plat::Node& canvas, const char* name, const char* text, glm::vec2 anchor) {
  plat::Label& label = plat::CreateLabel(canvas, name, text, 64.f,
                                         {.anchorMin = anchor, .anchorMax = anchor, .size = {900.f, 110.f}});
  label.node().SetActive(false);
  return &label.node();
}

plat::Button& BuyButton(plat::Node& canvas, const char* name, float x, glm::vec4 color) {
  return plat::CreateButton(canvas, name, "50", {.anchorMin = {x, 0.09f}, .anchorMax = {x, 0.09f}, .size = {300.f, 190.f}},
                            color);
}

plat::Node* PriceLabel(plat::Button& button) { return button.node().Find("Label"); }

}  // namespace

GameSceneHandles BuildGameScene(plat::Scene& scene) {
  plat::Engine& engine = scene.engine();
  auto digFxPool = std::make_shared<Quenvo::SpawnPoolRef>();
  Content content = LoadContent(engine, digFxPool);
  CombatContent::Register(engine.templates());  // before the "Ball" pool is built
  RegisterEffectTemplates(engine.templates());

  // Bodies fly through each other and over the floor; they meet walls, blocks, stones and the zone.
  const int unitLayer = plat::LayerMask::NameToLayer("Unit");
  plat::Physics::IgnoreLayerCollision(unitLayer, unitLayer);
  plat::Physics::IgnoreLayerCollision(unitLayer, plat::LayerMask::NameToLayer("Floor"));

  GameSceneHandles h;
  Quenvo::SdkSetupOptions sdkOptions;
  sdkOptions.cameraPosition = kCameraPosition;
  sdkOptions.cameraRotation = glm::quat(glm::radians(kCameraPitchDegrees));
  h.sdk = Quenvo::SdkSetup::Create(scene, content.sdk, sdkOptions);

  plat::Node& digFx = scene.CreateNode("DigFxPool");
  digFx.SetActive(false);
  auto& pool = digFx.AddComponent<plat::SpawnPool>();
  pool.prefab = plat::TemplateRef{kDigFxTemplate};
  pool.preloadAmount = 16;
  digFx.AddComponent<Quenvo::SpawnPoolRefSetter>().spawnPoolRef = digFxPool;
  digFx.SetActive(true);

  BuildPlayField(scene);

  plat::Node& highlight = scene.CreateNode("TileHighlight");
  auto& highlightRenderer = highlight.AddComponent<plat::MeshRenderer>();
  highlightRenderer.mesh = plat::Primitives::Plane(0.9f, 0.9f, 1);
  highlightRenderer.material = plat::MakeMaterial(glm::vec4(1.f, 1.f, 1.f, 0.45f), false, "TileHighlight");
  highlightRenderer.material->transparent = true;
  highlightRenderer.castShadow = false;
  highlight.SetActive(false);

  plat::Node& canvas = plat::CreateCanvas(scene, "BoardUI", 5);
  plat::Label& levelLabel = plat::CreateLabel(canvas, "LevelText", "LEVEL 1", 72.f,
                                              {.anchorMin = {0.5f, 0.95f}, .anchorMax = {0.5f, 0.95f}, .size = {800.f, 120.f}});
  plat::Node* black1 = Overlay(canvas, "BlackScreen1");
  plat::Node* black2 = Overlay(canvas, "BlackScreen2");
  plat::Node* black3 = Overlay(canvas, "BlackScreen3");
  h.buttonBuyLeft = &BuyButton(canvas, "ButtonBuyLeft", 0.2f, {0.45f, 0.65f, 1.f, 1.f});
  h.buttonBuyStraight = &BuyButton(canvas, "ButtonBuyStraight", 0.5f, {0.5f, 0.9f, 0.5f, 1.f});
  h.buttonBuyRight = &BuyButton(canvas, "ButtonBuyRight", 0.8f, {1.f, 0.55f, 0.45f, 1.f});
  h.buttonStart = &plat::CreateButton(canvas, "ButtonStart", "PLAY",
                                      {.anchorMin = {0.5f, 0.2f}, .anchorMax = {0.5f, 0.2f}, .size = {440.f, 140.f}},
                                      {1.f, 0.85f, 0.25f, 1.f});
  plat::Node* tapStart = Hint(canvas, "TutoTapStart", "TAP TO PLAY", {0.5f, 0.27f});
  plat::Node* tapRight = Hint(canvas, "TutoTapBuyDiagRight", "BUY A UNIT", {0.75f, 0.2f});
  plat::Node* tapStraight = Hint(canvas, "TutoTapBuyStraight", "BUY A UNIT", {0.5f, 0.2f});
  plat::Node* merge = Hint(canvas, "TutoMerge", "DRAG TO MERGE", {0.5f, 0.5f});

  plat::Node& boardNode = scene.CreateNode("Board");
  boardNode.SetActive(false);
  UnitsManager& board = boardNode.AddComponent<UnitsManager>();
  board._diagLeftUnit = plat::TemplateRef{content.units[0].name};
  board._straightUnit = plat::TemplateRef{content.units[1].name};
  board._diagRightUnit = plat::TemplateRef{content.units[2].name};
  board._tileHighlight = &highlight;
  board._textDiagLeft = PriceLabel(*h.buttonBuyLeft);
  board._textStraight = PriceLabel(*h.buttonBuyStraight);
  board._textDiagRight = PriceLabel(*h.buttonBuyRight);
  board.textLevel = &levelLabel.node();
  board.blackScreen1 = black1;
  board.blackScreen2 = black2;
  board.blackScreen3 = black3;
  board.tutoTapStart = tapStart;
  board.tutoTapBuyDiagRight = tapRight;
  board.tutoTapBuyStraight = tapStraight;
  board.tutoMerge = merge;
  board.buttonStart = &h.buttonStart->node();
  board.buttonBuyLeft = &h.buttonBuyLeft->node();
  board.buttonBuyStraight = &h.buttonBuyStraight->node();
  board.buttonBuyRight = &h.buttonBuyRight->node();
  boardNode.SetActive(true);
  h.board = &board;

  // The buttons' bindings, as the scene data would hold them.
  h.buttonBuyLeft->onClick.Subscribe(&board, [&board] { board.BuyDiagLeft(); });
  h.buttonBuyStraight->onClick.Subscribe(&board, [&board] { board.BuyStraight(); });
  h.buttonBuyRight->onClick.Subscribe(&board, [&board] { board.BuyDiagRight(); });
  h.buttonStart->onClick.Subscribe(&board, [] {
    if (Quenvo::GameManager::Instance) Quenvo::GameManager::Instance->StartGame();
  });

  plat::Node& container = scene.CreateNode("GameContainer");
  h.gameContainer = &container;
  plat::Node& levels = scene.CreateNode("LevelManager");
  levels.SetActive(false);
  auto& manager = levels.AddComponent<Quenvo::LevelManager>();
  manager.levelSettings = content.levelSettings;
  manager.gameContainer = &container;
  levels.SetActive(true);
  h.levelManager = &manager;
  AddGameScreens(scene, content.sdk, h);
  return h;
}

void AssembleGameScene(plat::Scene& scene, const SceneOptions&) { BuildGameScene(scene); }
