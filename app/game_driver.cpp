/*
 * Plays the game from code the way a person would: it builds the scene, queues finger changes,
 * presses buttons and reads the state back. Touch calls only fill a queue that the engine empties
 * by one change a frame, so frames must run before a gesture shows any effect. The end of a run
 * arrives through a static event that sets a flag, which RunUntilEnded and Collect test. A restart
 * tears the scene down and builds it again on the same engine.
 */
#include "app/game_driver.h"

#include <cmath>

#include "app/screens_driver.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/level.h"
#include "gameplay/units/unit.h"
#include "platform/audio/synth.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "sdk/events/controller.h"
#include "sdk/events/game_manager.h"
#include "sdk/levels/level_manager.h"
#include "sdk/save/save_manager.h"

using Quenvo::GameManager;
using Quenvo::SaveManager;

// Finger changes wait here until the engine reads input at the start of the
// next frame, where a platform back end would deliver them.
class GameDriver::FingerFeed final : public plat::EngineModule {
 public:
  enum class Kind { Down, Move, Up };
  struct Change {
    Kind kind;
    glm::vec2 pixel;
  };
  // Oldest change first, with positions already turned into pixels.
  std::deque<Change> pending;
  // Where the finger was last sent, queued or delivered; TouchUp lifts it here, as it takes no
  // position.
  glm::vec2 last{0.f};

  void PollInput(plat::Input& input) override {
    // One change per frame, so a tap shows its began phase before its end.
    if (pending.empty()) return;
    const Change c = pending.front();
    pending.pop_front();
    switch (c.kind) {
      case Kind::Down: input.FingerDown(0, c.pixel); break;
      case Kind::Move: input.FingerMove(0, c.pixel); break;
      case Kind::Up: input.FingerUp(0, c.pixel); break;
    }
  }
};

GameDriver::GameDriver(plat::Engine& engine, std::shared_ptr<GeneratedLevels> generated)
    : engine_(engine), generated_(std::move(generated)) {
  // Takes over a feed that is already on this engine, so a second driver does not add another. The
  // engine holds the module and the driver only points to it, so the engine must outlive the
  // driver.
  feed_ = engine_.FindModule<FingerFeed>();
  if (!feed_) feed_ = &engine_.AddModule<FingerFeed>();
  Build();
}

// The event is static and its callback captures this driver, so the subscription has to go before
// the object does.
GameDriver::~GameDriver() { Unsubscribe(); }

void GameDriver::Build() {
  // A fresh app: no record, no instance left from a previous scene.
  Quenvo::SdkStatics::Reset();
  plat::RegisterSynthClips();
  // The handles are replaced on each build; pointers taken from them before a restart refer to the
  // cleared scene.
  engine_.scene().Load([this](plat::Scene& scene) { handles_ = BuildGameScene(scene, generated_); });
  Subscribe();
  ended_ = false;
  lastWon_ = false;
}

// Listening stops first, so an end reported during teardown is not recorded. Queued changes and
// live touches are dropped so that a half-finished gesture does not reach the new scene. The
// unload notice goes out while the nodes still exist, then they are cleared.
void GameDriver::Restart() {
  Unsubscribe();
  feed_->pending.clear();
  engine_.input().SetTouches({});
  engine_.NotifySceneUnload();
  engine_.scene().Clear();
  Build();
}

void GameDriver::Subscribe() {
  GameManager::OnGameEnd.Subscribe(this, [this](bool success) {
    ended_ = true;
    lastWon_ = success;
  });
}

void GameDriver::Unsubscribe() { GameManager::OnGameEnd.Unsubscribe(this); }

bool GameDriver::RunUntilEnded(double maxSeconds) {
  // Time is counted as 60 frames a second with any fraction cut off, so 2.5 seconds are 150
  // frames. If the flag is still set from an earlier run, no frame runs and the result is true at
  // once.
  const int frames = static_cast<int>(maxSeconds * 60.0);
  for (int i = 0; i < frames && !ended_; ++i) engine_.Frame();
  return ended_;
}

// --- Touch ------------------------------------------------------------------------

namespace {
// Positions are fractions of the screen: (0.5, 0.25) on a 1080 by 1920 screen becomes (540, 480).
glm::vec2 ToPixel(const plat::Engine& engine, glm::vec2 p) {
  return {p.x * static_cast<float>(engine.screenWidth()), p.y * static_cast<float>(engine.screenHeight())};
}
}  // namespace

void GameDriver::TouchDown(glm::vec2 position) {
  feed_->last = ToPixel(engine_, position);
  feed_->pending.push_back({FingerFeed::Kind::Down, feed_->last});
}

void GameDriver::TouchMove(glm::vec2 position) {
  feed_->last = ToPixel(engine_, position);
  feed_->pending.push_back({FingerFeed::Kind::Move, feed_->last});
}

void GameDriver::TouchUp() { feed_->pending.push_back({FingerFeed::Kind::Up, feed_->last}); }

// Gives a position in the same fractions that the touch calls take, with the depth dropped.
// Without a main camera it answers the middle of the screen.
glm::vec2 GameDriver::ScreenPoint(glm::vec3 world) const {
  const plat::Camera* camera = plat::Camera::main();
  if (!camera) return glm::vec2(0.5f);
  const glm::vec3 v = camera->WorldToViewportPoint(world);
  return {v.x, v.y};
}

void GameDriver::Drag(glm::ivec3 from, glm::ivec3 to) { DragThrough(from, {to}); }

void GameDriver::DragThrough(glm::ivec3 from, const std::vector<glm::ivec3>& path) {
  TouchDown(PickPoint(from));
  // The first frame delivers the touch and the second gives the game time to act on it before the
  // finger moves.
  Frames(2);
  // A real finger starts to move over the tile it picked the unit on.
  TouchMove(FloorPoint(from));
  Frames(2);
  for (const glm::ivec3& tile : path) {
    TouchMove(FloorPoint(tile));
    // At 60 frames a second this is 0.25 s.
    Frames(15);  // past the 0.2 s slide
  }
  TouchUp();
  Frames(3);
}

// --- Buttons ------------------------------------------------------------------------

plat::Button* GameDriver::BuyButton(EnumUnitType type) const {
  switch (type) {
    case EnumUnitType::DiagLeft: return handles_.buttonBuyLeft;
    case EnumUnitType::Straight: return handles_.buttonBuyStraight;
    case EnumUnitType::DiagRight: return handles_.buttonBuyRight;
  }
  return nullptr;
}

bool GameDriver::Press(plat::Button* button) {
  // A person can only press what is on the screen, where it is.
  return ScreensDriver::Press(engine_, button);
}

// Asks for the whole chain of parents, so a button under a hidden panel counts as not shown.
bool GameDriver::ButtonShown(EnumUnitType type) const {
  plat::Button* b = BuyButton(type);
  return b && b->node().activeInHierarchy();
}
bool GameDriver::StartShown() const { return handles_.buttonStart && handles_.buttonStart->node().activeInHierarchy(); }

bool GameDriver::BuyDiagLeft() { return Press(handles_.buttonBuyLeft); }
bool GameDriver::BuyStraight() { return Press(handles_.buttonBuyStraight); }
bool GameDriver::BuyDiagRight() { return Press(handles_.buttonBuyRight); }
bool GameDriver::Buy(EnumUnitType type) { return Press(BuyButton(type)); }

bool GameDriver::Start() {
  if (runInProgress()) return false;
  // Cleared before the press, so that RunUntilEnded waits for the new run and does not stop at the
  // last one's end.
  ended_ = false;
  return Press(handles_.buttonStart);
}

bool GameDriver::Collect() {
  if (!ended_) return false;
  // Clearing the flag first makes collecting possible once per ended run; a second call returns
  // false.
  ended_ = false;
  // The end screen paid the gains in when the run ended; collecting plays its flow to the end.
  return ScreensDriver::Collect(engine_);
}

// --- State ---------------------------------------------------------------------------

UnitsManager& GameDriver::board() const { return *handles_.board; }
::Level* GameDriver::currentLevel() const { return handles_.board ? handles_.board->level() : nullptr; }

std::int64_t GameDriver::coins() const { return SaveManager::saveContainer->progression.coins; }

std::int32_t GameDriver::price(EnumUnitType type) const {
  const auto& p = SaveManager::saveContainer->progression;
  switch (type) {
    case EnumUnitType::DiagLeft: return p.diagLeftPrice;
    case EnumUnitType::Straight: return p.straightPrice;
    case EnumUnitType::DiagRight: return p.diagRightPrice;
  }
  return 0;
}

std::int32_t GameDriver::level() const { return SaveManager::saveContainer->progression.level; }
std::int32_t GameDriver::tutorialStep() const { return SaveManager::saveContainer->progression.tutorialStep; }
// Returned by value, so a caller can change the list without touching the save.
std::vector<glm::vec4> GameDriver::savedUnits() const { return SaveManager::saveContainer->progression.unitList; }

std::vector<UnitState> GameDriver::units() const {
  std::vector<UnitState> out;
  for (const Unit* u : board().unitList) {
    const glm::vec3 p = u->node().localPosition();
    // Rounds to the nearest tile and flattens the height, so a unit caught in mid-slide at x = 1.6
    // is reported on tile 2.
    out.push_back({glm::ivec3(static_cast<int>(std::lround(p.x)), 0, static_cast<int>(std::lround(p.z))), u->type, u->level});
  }
  return out;
}

Unit* GameDriver::UnitOn(glm::ivec3 tile) const { return board().UnitOnTile(glm::vec3(tile)); }

bool GameDriver::runInProgress() const { return board().gameHasStarted; }
// Without a level, completion and gains both read as 0.
float GameDriver::completion() const { return currentLevel() ? currentLevel()->CompletionPercent() : 0.f; }
float GameDriver::gains() const { return currentLevel() ? currentLevel()->Gains() : 0.f; }
// False also when there is no controller at all.
bool GameDriver::inputEnabled() const { return Quenvo::Controller::Instance && Quenvo::Controller::Instance->isInputEnabled; }
