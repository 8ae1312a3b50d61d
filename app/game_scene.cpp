#include "app/game_scene.h"

#include <memory>
#include <stdexcept>

#include "app/content/combat_look_content.h"
#include "app/content/content_catalogue.h"
#include "app/content/effects.h"
#include "app/content/level_look_content.h"
#include "app/content/play_field.h"
#include "app/content/unit_look_content.h"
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
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_queries.h"
#include "platform/pooling/spawn_pool.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "sdk/localization/text_table.h"
#include "ui/hud_texts.h"
#include "sdk/levels/level_manager.h"
#include "sdk/levels/level_settings.h"
#include "sdk/pools/pool_manager_settings.h"
#include "sdk/pools/spawn_pool_ref.h"

namespace {

struct Content {
  std::vector<UnitTemplate> units;
  std::shared_ptr<Quenvo::LevelSettings> levelSettings;
  Quenvo::SdkAssets sdk;
  LevelAssets levelAssets;  // what every level, shipped or generated, is built with
};

// Reads and checks every designer file; registers the unit and level templates.
Content LoadContent(plat::Engine& engine, const std::shared_ptr<Quenvo::SpawnPoolRef>& digFxPool) {
  const std::string& assets = engine.app().assetsPath;
  Content c;
  c.sdk = Quenvo::SdkAssets::Load(assets);
  Quenvo::TextTable::RequireTexts(*c.sdk.localizationText, Quenvo::HudTexts::kUsed);
  for (const std::string& file : UnitTemplate::GameUnitFiles()) c.units.push_back(UnitTemplate::Load(plat::JoinPath(assets, file)));
  c.levelAssets = LevelAssets{digFxPool, LevelLookContent::Make()};
  LevelTemplates::RegisterDirectory(plat::JoinPath(assets, GameContentPaths::kLevels), engine.templates(), c.levelAssets);
  const std::string settingsPath = plat::JoinPath(assets, GameContentPaths::kLevelSettings);
  c.levelSettings = std::make_shared<Quenvo::LevelSettings>(Quenvo::LevelSettings::Load(settingsPath));
  c.levelSettings->RequireTemplates(engine.templates(), settingsPath);
  // One material for every figure, so the board's units batch together.
  const plat::MaterialPtr figures = plat::MakeMaterial(glm::vec4(1.f), true, "Units");
  for (const UnitTemplate& unit : c.units) unit.Register(engine.templates(), UnitLookContent::Make(unit, figures));
  return c;
}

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

  plat::Node& boardNode = scene.CreateNode("Board");
  boardNode.SetActive(false);
  UnitsManager& board = boardNode.AddComponent<UnitsManager>();
  board._diagLeftUnit = plat::TemplateRef{content.units[0].name};
  board._straightUnit = plat::TemplateRef{content.units[1].name};
  board._diagRightUnit = plat::TemplateRef{content.units[2].name};
  board._tileHighlight = &highlight;
  // Its controls (buttons, price and level labels, the lessons' overlays and
  // hints) are the start screen's, wired when the screens are built below.
  boardNode.SetActive(true);
  h.board = &board;

  plat::Node& container = scene.CreateNode("GameContainer");
  h.gameContainer = &container;
  plat::Node& levels = scene.CreateNode("LevelManager");
  levels.SetActive(false);
  auto& manager = levels.AddComponent<Quenvo::LevelManager>();
  manager.levelSettings = content.levelSettings;
  manager.gameContainer = &container;
  if (!generated) generated = std::make_shared<LevelPreparer>(engine.app().assetsPath, content.levelSettings);
  generated->Attach(engine.templates(), content.levelAssets);
  manager.generatedLevels = generated;
  levels.SetActive(true);
  h.levelManager = &manager;
  AddGameScreens(scene, content.sdk, h);
  return h;
}

void AssembleGameScene(plat::Scene& scene, const SceneOptions&) { BuildGameScene(scene); }
