#pragma once
// UnitsManager: the merge board. It owns the units standing on the 6 x 3 grid
// of tiles in front of the level: buying them, dragging them from tile to tile
// with one finger, merging two equal units into the next level, keeping the
// saved unit list in step, running the first levels' tutorial and, during a
// run, ending the game once every unit's body is home.
//
// The board's node must sit at the world origin, unrotated and unscaled: tile
// tests compare local positions while rays, creation and saving use world ones.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "gameplay/board/board_grid.h"
#include "gameplay/board/board_roster.h"
#include "platform/core/component.h"
#include "platform/core/templates.h"
#include "platform/physics/collision.h"
#include "sdk/save/enum_unit_type.h"

namespace plat {
class Camera;
class Node;
}  // namespace plat
namespace Quenvo {
class PoolObject;
}

class Unit;
class Level;
class Enemy;

// The units, enemies and level it holds for the bodies in play are its BoardRoster.
class UnitsManager : public plat::Component, public BoardRoster {
 public:
  static constexpr std::int32_t minX = BoardGrid::minX;
  static constexpr std::int32_t maxX = BoardGrid::maxX;
  static constexpr std::int32_t minZ = BoardGrid::minZ;
  static constexpr std::int32_t maxZ = BoardGrid::maxZ;
  static constexpr std::int32_t _levelMax = BoardGrid::levelMax;
  static constexpr float _priceAugmentation = 1.3f;
  static constexpr float timeBeforeSpeedUp = 10.f;
  // What FirstAvailableTile answers on a full board.
  static constexpr glm::vec3 kNoTile{10.f, 10.f, 10.f};

  static inline thread_local UnitsManager* Instance = nullptr;

  // Scene references.
  plat::TemplateRef _diagLeftUnit;
  plat::TemplateRef _straightUnit;
  plat::TemplateRef _diagRightUnit;
  plat::Node* _tileHighlight = nullptr;
  plat::Node* _textDiagLeft = nullptr;  // price labels of the buy buttons
  plat::Node* _textStraight = nullptr;
  plat::Node* _textDiagRight = nullptr;
  plat::Node* textLevel = nullptr;
  plat::Node* blackScreen1 = nullptr;  // dimming overlays, each with an animator trigger "fade"
  plat::Node* blackScreen2 = nullptr;
  plat::Node* blackScreen3 = nullptr;
  plat::Node* tutoTapStart = nullptr;
  plat::Node* tutoTapBuyDiagRight = nullptr;
  plat::Node* tutoTapBuyStraight = nullptr;
  plat::Node* tutoMerge = nullptr;
  plat::Node* buttonStart = nullptr;
  plat::Node* buttonBuyLeft = nullptr;
  plat::Node* buttonBuyStraight = nullptr;
  plat::Node* buttonBuyRight = nullptr;

  // State.
  bool gameHasStarted = false;
  glm::vec2 inputLastFramePos{0.f};
  plat::Camera* mainCamera = nullptr;
  int maskUnit = 0;
  int maskFloor = 0;
  Unit* unitSelected = nullptr;
  Unit* unitToFuse = nullptr;
  glm::ivec3 gridTargetPosition{0};
  glm::ivec3 previousGridTargetPosition{0};
  const std::vector<Quenvo::PoolObject*>* _ballsInGame = nullptr;
  float timeSinceGameStart = 0.f;
  bool failedFirstTime = false;
  bool boughtFirstUnit = false;
  bool boughtSecondUnit = false;
  bool mergedFirstUnit = false;
  Unit* unitToMergeTuto = nullptr;
  std::int32_t step = 1;

  void GetLevelRef(::Level* level) { _level = level; }

  void Init();
  void BuyDiagLeft();
  void BuyStraight();
  void BuyDiagRight();
  Unit* BuyUnit(const plat::TemplateRef& unitTemplate, glm::vec3 tile);
  static glm::ivec3 WorldPointToGridPosition(glm::vec3 point);
  Unit* UnitOnTile(glm::vec3 tile) const;
  bool TileIsAvailable(glm::vec3 tile) const;
  glm::vec3 FirstAvailableTile() const;
  void SaveUnitList();
  bool UnitsOutOfAmmo() const { return false; }
  bool NoBallsInGame() const { return !_ballsInGame || _ballsInGame->empty(); }

  // The price after one purchase: the integer part of 1.3 x price in single
  // precision, held at the largest 32-bit price instead of wrapping negative.
  static std::int32_t NextPrice(std::int32_t price);

  void Controller_OnTouchEnter(glm::vec2 position);
  void Controller_OnTouchDrag(glm::vec2 position);
  void Controller_OnTouchRelease(glm::vec2 position);
  void GameManager_OnGameStart();
  void GameManager_OnGameEnd(bool gameIsWon);
  void GameManager_OnGameReset(bool success);

  void HandleTutorial();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Purchase {
    std::int32_t* price;
    plat::Node* label;
    const plat::TemplateRef* unitTemplate;
    const char* eventName;
  };
  void Buy(const Purchase& purchase);
  Unit* CreateUnit(const plat::TemplateRef& unitTemplate, glm::vec3 tile);
  void AppendRecord(const Unit& unit);
  bool PointerRay(glm::vec2 position, int mask, plat::RaycastHit& hit) const;
  glm::vec3 NearestFreeTile(glm::vec3 point, bool& found) const;
  void CheckAllBodiesHome();
  void FadeAndHide(plat::Node* overlay);
  void CloseSkippedLesson();
  void RestoreLessonPurchases();
  // Whether the lesson a saved record resumes asks for what the board and
  // wallet cannot give (a purchase the coins do not pay, a merge with no
  // partner): a hand-edited or mended save, never a played one.
  bool LessonOutOfReach() const;
  void HideLessonOverlays();
  void ShowStartAfterLessonPurchase();
  void ShowMergeLesson();
  void RefreshLabels();
  bool owner_ = false;
  bool subscribed_ = false;
  bool endRaised_ = false;  // EndGame is raised once per run
};
