#pragma once
// GameDriver: plays the game scene headless, for tests and the bot. It builds
// the scene in an engine on the driven clock (no renderer needed), feeds one
// finger through the platform touch list at normalised screen positions,
// presses the screen's operations (buy, start, collect) and reads the state a
// player would see or the save would keep.
//
// Buttons are pressed through the screens' hit testing; Collect presses the end
// screen's button and plays the end-of-level flow through to the start screen.
#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "app/game_scene.h"
#include "platform/core/engine.h"
#include "sdk/save/enum_unit_type.h"

class Unit;
class Level;
class GeneratedLevels;

struct UnitState {
  glm::ivec3 tile{0};
  EnumUnitType type = EnumUnitType::Straight;
  std::int32_t level = 0;
  bool operator==(const UnitState&) const = default;
};

class GameDriver {
 public:
  // Builds the game scene in `engine`'s scene, as a freshly started app would.
  // `generated` serves the levels past the shipped road (by default the game's own preparer).
  explicit GameDriver(plat::Engine& engine, std::shared_ptr<GeneratedLevels> generated = nullptr);
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Tears the scene down and builds it again from the save file: the app quit and started anew.
  void Restart();

  // --- Time ---
  void Frames(int n) { engine_.RunFrames(n); }
  void Run(double seconds) { engine_.RunFor(seconds); }
  // Steps until the run has ended or `maxSeconds` have passed; true if it ended.
  bool RunUntilEnded(double maxSeconds = 120.0);

  // --- One finger, normalised screen positions (origin bottom-left) ---
  void TouchDown(glm::vec2 position);
  void TouchMove(glm::vec2 position);
  void TouchUp();
  // Where a world point shows on the screen.
  glm::vec2 ScreenPoint(glm::vec3 world) const;
  // The screen point to touch to pick the unit on a tile, and to aim the drag ray at a tile.
  glm::vec2 PickPoint(glm::ivec3 tile) const { return ScreenPoint(glm::vec3(tile) + glm::vec3(0.f, 0.6f, 0.f)); }
  glm::vec2 FloorPoint(glm::ivec3 tile) const { return ScreenPoint(glm::vec3(tile)); }
  // Touches the unit on `from`, slides the finger to `to` in one move, waits for
  // the slide and lifts the finger.
  void Drag(glm::ivec3 from, glm::ivec3 to);
  // Like Drag, through every tile of `path` in turn.
  void DragThrough(glm::ivec3 from, const std::vector<glm::ivec3>& path);

  // --- Screen operations; false when the button is not on screen (or nothing to collect) ---
  bool BuyDiagLeft();
  bool BuyStraight();
  bool BuyDiagRight();
  bool Buy(EnumUnitType type);
  bool Start();
  bool Collect();
  bool ButtonShown(EnumUnitType type) const;
  bool StartShown() const;

  // --- State ---
  std::int64_t coins() const;
  std::int32_t price(EnumUnitType type) const;
  std::int32_t level() const;          // the saved level number
  std::int32_t tutorialStep() const;   // as saved
  std::vector<UnitState> units() const;  // board order
  std::vector<glm::vec4> savedUnits() const;
  bool runInProgress() const;
  bool runEnded() const { return ended_; }  // ended and not yet collected
  bool lastRunWon() const { return lastWon_; }
  float completion() const;
  float gains() const;
  bool inputEnabled() const;

  plat::Engine& engine() { return engine_; }
  UnitsManager& board() const;
  ::Level* currentLevel() const;
  Unit* UnitOn(glm::ivec3 tile) const;
  const GameSceneHandles& handles() const { return handles_; }

 private:
  class FingerFeed;
  void Build();
  void Subscribe();
  void Unsubscribe();
  bool Press(plat::Button* button);
  plat::Button* BuyButton(EnumUnitType type) const;

  plat::Engine& engine_;
  std::shared_ptr<GeneratedLevels> generated_;
  FingerFeed* feed_ = nullptr;
  GameSceneHandles handles_;
  bool ended_ = false;
  bool lastWon_ = false;
};
