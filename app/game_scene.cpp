#include "app/game_scene.h"

#include <memory>
#include <stdexcept>

#include "app/content/content_catalogue.h"
#include "app/content/effects.h"
#include "app/content/play_field.h"
#include "app/game_screens.h"
#include "app/level_preparer.h"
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
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_queries.h"
#include "platform/pooling/spawn_pool.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "sdk/localization/text_table.h"
#include "ui/hud_texts.h"
#include "sdk/events/game_manager.h"
#include "app/content/combat_look_content.h"
#include "app/content/level_look_content.h"
#include "app/content/unit_look_content.h"
#include "platform/render/material.h"
#include "sdk/levels/level_manager.h"
#include "sdk/levels/level_settings.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/pools/spawn_pool_ref.h"

namespace {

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
  Quenvo::TextTable::RequireTexts(*c.sdk.localizationText, Quenvo::HudTexts::kUsed);
  for (const std::string& file : UnitTemplate::GameUnitFiles()) c.units.push_back(UnitTemplate::Load(plat::JoinPath(assets, file)));
  LevelTemplates::RegisterDirectory(plat::JoinPath(assets, GameContentPaths::kLevels), engine.templates(),
                                  LevelAssets{digFxPool, LevelLookContent::Make()});
  const std::string settingsPath = plat::JoinPath(assets, GameContentPaths::kLevelSettings);
  c.levelSettings = std::make_shared<Quenvo::LevelSettings>(Quenvo::LevelSettings::Load(settingsPath));
  c.levelSettings->RequireTemplates(engine.templates(), settingsPath);
  // One material for every figure, so the board's units batch together.
  const plat::MaterialPtr figures = plat::MakeMaterial(glm::vec4(1.f), true, "Units");
  for (const UnitTemplate& unit : c.units) unit.Register(engine.templates(), UnitLookContent::Make(unit, figures));
  return c;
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

GameSceneHandles BuildGameScene(plat::Scene& scene, std::shared_ptr<GeneratedLevels> generated) {
  plat::Engine& engine = scene.engine();
  auto digFxPool = std::make_shared<Quenvo::SpawnPoolRef>();
  Content content = LoadContent(engine, digFxPool);
  ContentCatalogue::Register(engine.templates());
  CombatContent::Register(engine.templates(), CombatLookContent::Make());  // before the "Ball" pool is built
  if (content.sdk.poolSettings) content.sdk.poolSettings->CheckTemplates(engine.templates());

  // Bodies fly through each other and over the floor; they meet walls, blocks, stones and the zone.
  const int unitLayer = plat::LayerMask::NameToLayer("Unit");
  plat::Physics::IgnoreLayerCollision(unitLayer, unitLayer);
  plat::Physics::IgnoreLayerCollision(unitLayer, plat::LayerMask::NameToLayer("Floor"));

  GameSceneHandles h;
  Quenvo::SdkSetupOptions sdkOptions;
  sdkOptions.cameraPosition = PlayField::kCameraPosition;
  sdkOptions.cameraRotation = glm::quat(glm::radians(glm::vec3(PlayField::kCameraPitchDegrees, 0.f, 0.f)));
  h.sdk = Quenvo::SdkSetup::Create(scene, content.sdk, sdkOptions);
  PlayField::SetUpCamera(*h.sdk.camera);

  plat::Node& digFx = scene.CreateNode("DigFxPool");
  digFx.SetActive(false);
  auto& pool = digFx.AddComponent<plat::SpawnPool>();
  pool.prefab = plat::TemplateRef{Effects::kDigFxTemplate};
  // A full board digs a few hundred puffs a second, each out for 0.6 s: warmed
  // to that up front (about 1.5 KB a puff), so a run seldom builds one.
  pool.preloadAmount = 512;
  digFx.AddComponent<Quenvo::SpawnPoolRefSetter>().spawnPoolRef = digFxPool;
  digFx.SetActive(true);

  ContentCatalogue::BuildScene(scene);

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
  if (!generated) generated = std::make_shared<LevelPreparer>(engine.app().assetsPath, content.levelSettings);
  generated->Attach(engine.templates(), LevelAssets{digFxPool});
  manager.generatedLevels = generated;
  levels.SetActive(true);
  h.levelManager = &manager;
  AddGameScreens(scene, content.sdk, h);
  return h;
}

void AssembleGameScene(plat::Scene& scene, const SceneOptions&) { BuildGameScene(scene); }
