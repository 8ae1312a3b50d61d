#include "gameplay/board/units_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gameplay/board/label_text.h"
#include "gameplay/board/saved_unit_records.h"
#include "gameplay/terrain/level.h"
#include "gameplay/units/unit.h"
#include "platform/core/camera.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_queries.h"
#include "platform/render/animator.h"
#include "platform/services/analytics.h"
#include "platform/tween/tweens.h"
#include "sdk/events/controller.h"
#include "sdk/events/game_manager.h"
#include "sdk/pools/pool_manager.h"
#include "sdk/save/save_manager.h"
#include "sdk/save/save_repair.h"
#include "sdk/services/haptic_manager.h"
#include "sdk/services/sound_manager.h"
#include "ui/coin_manager.h"

using Quenvo::Controller;
using Quenvo::GameManager;
using Quenvo::HapticManager;
using Quenvo::HapticTypes;
using Quenvo::SaveManager;

namespace {

constexpr float kRayLength = 100.f;
constexpr float kOverlayFadeSeconds = 0.45f;
constexpr glm::vec3 kFirstTutorialTile{1.f, 0.f, 1.f};
constexpr glm::vec3 kSecondTutorialTile{-1.f, 0.f, 0.f};

Quenvo::SaveContainer::Progression& Progression() { return SaveManager::saveContainer->progression; }

// The engine's vector equality: closer than 0.00001.
bool SamePosition(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

void Show(plat::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void ToggleInput(bool on) {
  if (Controller::Instance) Controller::Instance->ToggleInput(on);
}

}  // namespace

void UnitsManager::Awake() {
  if (Instance && Instance != this) {
    scene().Destroy(&node());
    return;
  }
  Instance = this;
  Current = this;
  owner_ = true;
  enemyList.clear();
}

void UnitsManager::OnDestroy() {
  if (subscribed_) {
    GameManager::OnGameStart.Unsubscribe(this);
    GameManager::OnGameEnd.Unsubscribe(this);
    GameManager::OnGameReset.Unsubscribe(this);
    Controller::OnTouchEnter.Unsubscribe(this);
    Controller::OnTouchDrag.Unsubscribe(this);
    Controller::OnTouchRelease.Unsubscribe(this);
    subscribed_ = false;
  }
  if (owner_ && Instance == this) Instance = nullptr;
  if (owner_ && Current == this) Current = nullptr;
}

// --- Launch ----------------------------------------------------------------------

void UnitsManager::Init() {
  if (!subscribed_) {
    GameManager::OnGameStart.Subscribe(this, &UnitsManager::GameManager_OnGameStart);
    GameManager::OnGameEnd.Subscribe(this, &UnitsManager::GameManager_OnGameEnd);
    GameManager::OnGameReset.Subscribe(this, &UnitsManager::GameManager_OnGameReset);
    Controller::OnTouchEnter.Subscribe(this, &UnitsManager::Controller_OnTouchEnter);
    Controller::OnTouchDrag.Subscribe(this, &UnitsManager::Controller_OnTouchDrag);
    Controller::OnTouchRelease.Subscribe(this, &UnitsManager::Controller_OnTouchRelease);
    subscribed_ = true;
  }
  mainCamera = plat::Camera::main();
  maskUnit = plat::LayerMask::GetMask({"Unit"});
  maskFloor = plat::LayerMask::GetMask({"Floor"});
  if (Quenvo::PoolManager::Instance)
    if (auto* pool = Quenvo::PoolManager::Instance->GetPool("Ball")) _ballsInGame = &pool->poolUnAvailable;
  RefreshLabels();

  auto& progression = Progression();
  // Records that cannot stand on the board leave the list first. A list that
  // places no unit (empty, or only records of a type the game does not know)
  // starts the board as a first launch does: an empty board with too few
  // coins to buy could never be played on.
  const std::vector<SavedUnitRecords::Placement> saved = SavedUnitRecords::Take(progression.unitList);
  if (saved.empty()) {
    if (Unit* unit = CreateUnit(_straightUnit, glm::vec3(0.f))) {
      unitList.push_back(unit);
      AppendRecord(*unit);
      SaveManager::Save(true);
    }
  } else {
    for (const SavedUnitRecords::Placement& record : saved) {
      const plat::TemplateRef& unitTemplate =
          record.type == 0 ? _diagLeftUnit : record.type == 1 ? _straightUnit : _diagRightUnit;
      Unit* unit = CreateUnit(unitTemplate, record.tile);
      if (!unit) continue;
      unit->level = record.level;
      unit->InitializeUnit();
      unitList.push_back(unit);
    }
  }

  step = progression.tutorialStep;
  if (step > 1) {
    failedFirstTime = true;
    if (step != 2) boughtFirstUnit = true;
  }
  if (step > 3) boughtSecondUnit = mergedFirstUnit = true;
  RestoreLessonPurchases();
  if (LessonOutOfReach()) {
    // The lesson would hide every other button and wait for good: the
    // player goes on past the tutorial instead.
    failedFirstTime = boughtFirstUnit = boughtSecondUnit = mergedFirstUnit = true;
    step = 4;
    progression.tutorialStep = step;
  }
  HandleTutorial();
}

bool UnitsManager::LessonOutOfReach() const {
  if (step >= 4) return false;
  const auto& progression = Progression();
  // The same order of cases as HandleTutorial.
  if (progression.level == 1 && !failedFirstTime) return false;  // the start button is the lesson
  if (step == 2 && boughtFirstUnit) return false;                 // start shown
  if (step == 3 && boughtSecondUnit && !mergedFirstUnit) {
    for (const Unit* unit : unitList)
      if (unit != unitToMergeTuto && unitToMergeTuto && unit->type == unitToMergeTuto->type &&
          unit->level == unitToMergeTuto->level)
        return false;
    return true;
  }
  const bool boardFull = FirstAvailableTile() == kNoTile;
  if (progression.level == 1) return boardFull || progression.coins < progression.diagRightPrice;
  if (progression.level == 2) return boardFull || progression.coins < progression.straightPrice;
  return false;  // later levels close a lesson left open by themselves
}

void UnitsManager::RestoreLessonPurchases() {
  // A lesson's purchase is saved at once, before the run that moves the step
  // on; the board tells whether it was made. Step 2 starts with the one unit
  // of a first launch and step 3 with two; each lesson adds exactly one.
  if (step == 2 && unitList.size() >= 2) boughtFirstUnit = true;
  if (step == 3 && unitList.size() >= 3) {
    boughtSecondUnit = true;
    unitToMergeTuto = unitList.back();
  }
}

void UnitsManager::RefreshLabels() {
  const auto& progression = Progression();
  SetLabelText(_textDiagLeft, std::to_string(progression.diagLeftPrice));
  SetLabelText(_textStraight, std::to_string(progression.straightPrice));
  SetLabelText(_textDiagRight, std::to_string(progression.diagRightPrice));
  SetLabelText(textLevel, "LEVEL " + std::to_string(progression.level));
}

Unit* UnitsManager::CreateUnit(const plat::TemplateRef& unitTemplate, glm::vec3 tile) {
  plat::Node* created = plat::Instantiate(unitTemplate, &node());
  if (!created) return nullptr;
  created->SetLocalPosition(tile);
  created->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  return created->GetComponent<Unit>();
}

void UnitsManager::AppendRecord(const Unit& unit) {
  const glm::vec3 p = unit.node().position();
  SavedUnitRecords::Append(Progression().unitList,
                           glm::vec4(p.x, p.z, static_cast<float>(unit.level), static_cast<float>(unit.type)),
                           Quenvo::SaveRepair::kMaxUnitRecords);
}

// --- Grid ------------------------------------------------------------------------

glm::ivec3 UnitsManager::WorldPointToGridPosition(glm::vec3 point) {
  return {static_cast<int>(Block::NearestToEven(point.x)), 0, static_cast<int>(Block::NearestToEven(point.z))};
}

Unit* UnitsManager::UnitOnTile(glm::vec3 tile) const {
  for (Unit* unit : unitList)
    if (SamePosition(unit->node().localPosition(), tile)) return unit;
  return nullptr;
}

bool UnitsManager::TileIsAvailable(glm::vec3 tile) const { return UnitOnTile(tile) == nullptr; }

glm::vec3 UnitsManager::FirstAvailableTile() const {
  for (int x = minX; x <= maxX; ++x)
    for (int z = minZ; z <= maxZ; ++z) {
      const glm::vec3 tile(static_cast<float>(x), 0.f, static_cast<float>(z));
      if (TileIsAvailable(tile)) return tile;
    }
  return kNoTile;
}

glm::vec3 UnitsManager::NearestFreeTile(glm::vec3 point, bool& found) const {
  found = false;
  float best = 1000.f;
  glm::vec3 bestTile(0.f);
  for (int x = minX; x <= maxX; ++x)
    for (int z = minZ; z <= maxZ; ++z) {
      const glm::vec3 tile(static_cast<float>(x), 0.f, static_cast<float>(z));
      if (!TileIsAvailable(tile)) continue;
      const float d = glm::distance(tile, point);
      if (d < best) {  // strictly: the first of equally near tiles wins
        best = d;
        bestTile = tile;
        found = true;
      }
    }
  return bestTile;
}

void UnitsManager::SaveUnitList() {
  Progression().unitList.clear();
  for (Unit* unit : unitList) AppendRecord(*unit);
  SaveManager::Save(true);
}

// --- Buying --------------------------------------------------------------------------

std::int32_t UnitsManager::NextPrice(std::int32_t price) {
  const float raised = static_cast<float>(price) * _priceAugmentation;
  // 2^31 is the first float past the largest price; beyond it a cast would wrap.
  if (!(raised < 2147483648.f)) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(raised);
}

void UnitsManager::BuyDiagLeft() {
  Buy({&Progression().diagLeftPrice, _textDiagLeft, &_diagLeftUnit, "ButtonBuyDiagLeftUnit"});
}
void UnitsManager::BuyStraight() {
  Buy({&Progression().straightPrice, _textStraight, &_straightUnit, "ButtonBuyStraightUnit"});
}
void UnitsManager::BuyDiagRight() {
  Buy({&Progression().diagRightPrice, _textDiagRight, &_diagRightUnit, "ButtonBuyDiagRightUnit"});
}

void UnitsManager::Buy(const Purchase& purchase) {
  auto& progression = Progression();
  if (progression.coins < *purchase.price) return;
  const glm::vec3 tile = FirstAvailableTile();
  if (tile == kNoTile) return;
  progression.coins -= *purchase.price;
  *purchase.price = NextPrice(*purchase.price);
  SetLabelText(purchase.label, std::to_string(*purchase.price));
  Quenvo::CoinManager::ShowBalance(progression.coins);
  BuyUnit(*purchase.unitTemplate, tile);
  Quenvo::SoundManager::PlaySoundEffect("Buy");
  plat::Analytics::Backend().DesignEvent(std::string(purchase.eventName) + ":" + std::to_string(progression.level),
                                         progression.timePlayed);
}

Unit* UnitsManager::BuyUnit(const plat::TemplateRef& unitTemplate, glm::vec3 tile) {
  glm::vec3 at = tile;  // a lesson's own tile, unless something stands there
  bool lessonUnit = false;
  if (!boughtFirstUnit) {
    boughtFirstUnit = true;
    FadeAndHide(blackScreen2);
    Show(tutoTapBuyDiagRight, false);
    Show(buttonStart, true);
    Show(buttonBuyLeft, false);
    Show(buttonBuyStraight, false);
    Show(buttonBuyRight, false);
    if (TileIsAvailable(kFirstTutorialTile)) at = kFirstTutorialTile;
  } else if (!boughtSecondUnit) {
    boughtSecondUnit = true;
    FadeAndHide(blackScreen3);
    Show(tutoTapBuyStraight, false);
    Show(buttonBuyLeft, false);
    Show(buttonBuyStraight, false);
    Show(buttonBuyRight, false);
    Show(buttonStart, false);
    ToggleInput(true);
    Show(tutoMerge, true);
    if (TileIsAvailable(kSecondTutorialTile)) at = kSecondTutorialTile;
    lessonUnit = true;
  }
  Unit* unit = CreateUnit(unitTemplate, at);
  if (unit) {
    if (lessonUnit) unitToMergeTuto = unit;
    unit->Appear();
    unitList.push_back(unit);
    AppendRecord(*unit);
  }
  HapticManager::CallHaptic(HapticTypes::LightImpact);
  // Every purchase is written with the coins it cost, a lesson's too: a
  // relaunch then finds the lesson done instead of asking (and charging) again.
  SaveManager::Save(true);
  return unit;
}

// --- Touch ------------------------------------------------------------------------------

bool UnitsManager::PointerRay(glm::vec2 position, int mask, plat::RaycastHit& hit) const {
  if (!mainCamera) return false;
  // The platform's pointer: the first touch, or where the event says the finger is.
  const auto& touches = plat::Engine::Current().input().touches();
  const glm::vec2 pixel = !touches.empty()
                              ? touches.front().position
                              : glm::vec2(position.x * static_cast<float>(mainCamera->pixelWidth()),
                                          position.y * static_cast<float>(mainCamera->pixelHeight()));
  return plat::Physics::Raycast(mainCamera->ScreenPointToRay(glm::vec3(pixel, 0.f)), hit, kRayLength, mask);
}

void UnitsManager::Controller_OnTouchEnter(glm::vec2 position) {
  inputLastFramePos = position;
  if (gameHasStarted) return;
  plat::RaycastHit hit;
  if (!PointerRay(position, maskUnit, hit) || !hit.node()) return;
  unitSelected = hit.node()->GetComponent<Unit>();
  if (!unitSelected) return;
  // During the merge lesson only the lesson's unit may move.
  if (step == 3 && unitSelected != unitToMergeTuto) {
    unitSelected = nullptr;
    return;
  }
  unitSelected->Hover();
}

void UnitsManager::Controller_OnTouchDrag(glm::vec2 position) {
  const float d = glm::distance(inputLastFramePos, position);
  inputLastFramePos = position;
  if (d == 0.f || !unitSelected) return;
  plat::RaycastHit hit;
  if (!PointerRay(position, maskFloor, hit)) return;
  glm::vec3 p = hit.point;
  p.x = std::clamp(p.x, static_cast<float>(minX), static_cast<float>(maxX));
  p.z = std::clamp(p.z, static_cast<float>(minZ), static_cast<float>(maxZ));
  gridTargetPosition = WorldPointToGridPosition(p);
  if (gridTargetPosition == previousGridTargetPosition) return;
  previousGridTargetPosition = gridTargetPosition;
  Unit* u = UnitOnTile(glm::vec3(gridTargetPosition));
  if (unitSelected->level != _levelMax && u && u != unitSelected && u->type == unitSelected->type &&
      u->level == unitSelected->level) {
    if (unitToFuse && unitToFuse != u) unitToFuse->HighlightStop();
    unitToFuse = u;
    u->HighlightStart();
  } else {
    if (unitToFuse) {
      unitToFuse->HighlightStop();
      unitToFuse = nullptr;
    }
    if (u != unitSelected) {
      bool found = false;
      const glm::vec3 nearest = NearestFreeTile(p, found);
      if (found) gridTargetPosition = glm::ivec3(nearest);
    }
  }
  if (_tileHighlight) {
    _tileHighlight->SetActive(true);
    _tileHighlight->SetPosition(glm::vec3(gridTargetPosition));
  }
  unitSelected->Move(glm::vec3(gridTargetPosition));
}

void UnitsManager::Controller_OnTouchRelease(glm::vec2) {
  if (unitSelected) {
    if (unitToFuse) {
      std::erase(unitList, unitSelected);
      unitToFuse->LevelUp();
      if (unitToMergeTuto == unitSelected) unitToMergeTuto = nullptr;
      scene().Destroy(&unitSelected->node());
      unitToFuse = nullptr;
      bool lessonMerge = false;
      if (!mergedFirstUnit) {
        mergedFirstUnit = lessonMerge = true;
        Show(tutoMerge, false);
        Show(buttonStart, true);
        // The merge ends the lessons: the file says so with the merged board,
        // so a relaunch plays on as after the tutorial. The step in play moves
        // on at the run's end, as it always has.
        Progression().tutorialStep = std::max(Progression().tutorialStep, 4);
      }
      unitSelected = nullptr;
      if (lessonMerge || step > 3) SaveUnitList();
    } else {
      unitSelected->Land();
      unitSelected = nullptr;
      if (step > 3) SaveUnitList();
    }
  }
  Show(_tileHighlight, false);
}

// --- Run --------------------------------------------------------------------------------

void UnitsManager::Update() {
  // A desk check of the haptics, whatever the game is doing.
  if (plat::Engine::Current().input().GetKeyDown(plat::Key::A)) HapticManager::CallHaptic(HapticTypes::LightImpact);
  if (!gameHasStarted) return;
  if (timeSinceGameStart < timeBeforeSpeedUp) timeSinceGameStart += plat::Time::deltaTime();
  if (timeSinceGameStart >= 1.f) CheckAllBodiesHome();
}

void UnitsManager::CheckAllBodiesHome() {
  // Once per run: an empty board would otherwise end the game every frame.
  if (endRaised_) return;
  for (Unit* unit : unitList)
    if (!unit->ReturnedInsideZone()) return;
  endRaised_ = true;
  const bool success = _level && _level->CompletionPercent() > _level->diggingPercentageToWin;
  if (GameManager::Instance)
    GameManager::Instance->EndGame(success);
  else
    GameManager::OnGameEnd.Raise(success);
}

void UnitsManager::GameManager_OnGameStart() {
  gameHasStarted = true;
  timeSinceGameStart = 0.f;
  endRaised_ = false;
  HapticManager::CallHaptic(HapticTypes::LightImpact);
}

void UnitsManager::GameManager_OnGameEnd(bool) {
  plat::Time::setTimeScale(1.f);
  if (!failedFirstTime) {
    failedFirstTime = true;
    step = 2;
  }
  if (boughtFirstUnit && step <= 2) step = 3;
  if (boughtSecondUnit && mergedFirstUnit) step = 4;
  Progression().tutorialStep = step;
  SaveManager::Save(true);
  HapticManager::CallHaptic(HapticTypes::MediumImpact);
}

void UnitsManager::GameManager_OnGameReset(bool) {
  gameHasStarted = false;
  std::erase(enemyList, nullptr);
  plat::Time::setTimeScale(1.f);
  timeSinceGameStart = 0.f;
  SetLabelText(textLevel, "LEVEL " + std::to_string(Progression().level));
  SaveManager::Save(true);
  HandleTutorial();
}

// --- Tutorial ---------------------------------------------------------------------------

void UnitsManager::FadeAndHide(plat::Node* overlay) {
  if (!overlay) return;
  if (auto* animator = overlay->GetComponent<plat::Animator>()) animator->SetTrigger("fade");
  plat::Tweens::DelayedCall(*overlay, kOverlayFadeSeconds, [overlay] { overlay->SetActive(false); }, true);
}

void UnitsManager::HandleTutorial() {
  const std::int32_t level = Progression().level;
  // Once the tutorial is over its set-ups would hide the start button with no
  // way back, so a replayed first or second level plays like any other.
  const bool tutorialOver = step >= 4;
  if (!tutorialOver && level == 1 && !failedFirstTime) {
    Show(blackScreen1, true);
    Show(tutoTapStart, true);
    Show(buttonBuyLeft, false);
    Show(buttonBuyStraight, false);
    Show(buttonBuyRight, false);
    ToggleInput(false);
  } else if (!tutorialOver && step == 2 && boughtFirstUnit) {
    ShowStartAfterLessonPurchase();
  } else if (!tutorialOver && step == 3 && boughtSecondUnit && !mergedFirstUnit) {
    ShowMergeLesson();
  } else if (!tutorialOver && level == 1) {
    Show(blackScreen2, true);
    Show(tutoTapBuyDiagRight, true);
    Show(buttonBuyRight, true);
    FadeAndHide(blackScreen1);
    Show(tutoTapStart, false);
    Show(buttonStart, false);
    Show(buttonBuyLeft, false);
    Show(buttonBuyStraight, false);
    ToggleInput(false);
  } else if (!tutorialOver && level == 2) {
    Show(blackScreen3, true);
    Show(tutoTapBuyStraight, true);
    Show(buttonBuyStraight, true);
    Show(blackScreen2, false);
    Show(tutoTapStart, false);
    Show(tutoTapBuyDiagRight, false);
    Show(buttonStart, false);
    Show(buttonBuyLeft, false);
    Show(buttonBuyRight, false);
    ToggleInput(false);
  } else {
    if (!tutorialOver) CloseSkippedLesson();
    Show(buttonBuyLeft, true);
    Show(buttonBuyStraight, true);
    Show(buttonBuyRight, true);
    Show(buttonStart, true);
  }
}

void UnitsManager::HideLessonOverlays() {
  Show(blackScreen1, false);
  Show(blackScreen2, false);
  Show(blackScreen3, false);
  Show(tutoTapStart, false);
  Show(tutoTapBuyDiagRight, false);
  Show(tutoTapBuyStraight, false);
  Show(buttonBuyLeft, false);
  Show(buttonBuyStraight, false);
  Show(buttonBuyRight, false);
}

// A relaunch after a lesson's purchase, before the run: the board as the
// purchase left it, with start to press.
void UnitsManager::ShowStartAfterLessonPurchase() {
  HideLessonOverlays();
  Show(tutoMerge, false);
  Show(buttonStart, true);
  ToggleInput(false);
}

// A relaunch in the merge lesson, the lesson's unit bought: only the merge is left.
void UnitsManager::ShowMergeLesson() {
  HideLessonOverlays();
  Show(buttonStart, false);
  Show(tutoMerge, true);
  ToggleInput(true);
}

void UnitsManager::CloseSkippedLesson() {
  // Winning the first level at once skips the merge lesson; past the second
  // level it would come back with whatever unit is bought next, hide every
  // button and wait for a merge that may have no partner.
  boughtFirstUnit = boughtSecondUnit = mergedFirstUnit = true;
  step = 4;
  Progression().tutorialStep = step;
  FadeAndHide(blackScreen3);
  Show(tutoTapBuyStraight, false);
  Show(tutoMerge, false);
  ToggleInput(true);
}
