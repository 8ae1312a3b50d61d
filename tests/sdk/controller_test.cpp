/*
 * Feeds simulated touches to the input controller and compares the static events it raises with an
 * expected list, then does the same for the game manager's relayed calls. A touch goes in through
 * touches(), Frames lets the controller read it, and the log collects the event names and
 * positions in the order they came. The controller follows one finger from enter through drags to
 * release, and fingerID is -1 while it follows none. The events are static and outlive the scene,
 * so whoever subscribes here must unsubscribe before going away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "sdk/events/controller.h"
#include "sdk/events/game_manager.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/default_frame_rate.h"
#include "tests/sdk/sdk_test.h"

namespace {

using Quenvo::Controller;

// Records the controller's four touch events in one list, so a test can check their order across
// events as well as their positions. The callbacks hold this, which is also the key for
// unsubscribing; the object must therefore stay at one address, and the destructor has to remove
// all four or a later event would call into a dead log.
struct TouchLog {
  std::vector<std::string> events;
  std::vector<glm::vec2> positions;
  TouchLog() {
    Controller::OnTouchEnter.Subscribe(this, [this](glm::vec2 p) { Add("enter", p); });
    Controller::OnTouchDrag.Subscribe(this, [this](glm::vec2 p) { Add("drag", p); });
    Controller::OnTouchRelease.Subscribe(this, [this](glm::vec2 p) { Add("release", p); });
    Controller::OnStartPosChanged.Subscribe(this, [this](glm::vec2 p) { Add("anchor", p); });
  }
  ~TouchLog() {
    Controller::OnTouchEnter.Unsubscribe(this);
    Controller::OnTouchDrag.Unsubscribe(this);
    Controller::OnTouchRelease.Unsubscribe(this);
    Controller::OnStartPosChanged.Unsubscribe(this);
  }
  void Add(const char* e, glm::vec2 p) {
    events.push_back(e);
    positions.push_back(p);
  }
  // Returns the names so far and empties both lists, so that the next check sees just what came
  // after it. Positions are lost here: read them before calling this.
  std::vector<std::string> Take() {
    auto out = events;
    events.clear();
    positions.clear();
    return out;
  }
};

using Events = std::vector<std::string>;

// Screen and camera are 540 x 960 pixels; the banner strip is y < 206.
class ControllerTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The frame rate is set before the controller exists, since the controller sizes its position
    // history by the target rate.
    Quenvo::DefaultFrameRate::SetDefaultFrameRate();
    // The controller looks at the saved noads flag to decide on the banner strip, so a save
    // container must be there before touches arrive.
    scene().CreateNode("SaveManager").AddComponent<Quenvo::SaveManager>();
    camera_ = &scene().CreateNode("Camera").AddComponent<plat::Camera>();
    controller_ = &scene().CreateNode("Controller").AddComponent<Controller>();
    controller_->mainCamera = camera_;
    controller_->maxDistanceStartToDrag = 2.f;  // the anchor stays put unless a case says otherwise
    Frames(1);
    // The log starts after the first frame, so a test's list begins empty whatever the controller
    // raised while starting.
    log_ = std::make_unique<TouchLog>();
  }
  void TearDown() override {
    // Unsubscribes the log before the base class takes the scene and the controller down.
    log_.reset();
    SdkTest::TearDown();
  }
  Controller& c() { return *controller_; }
  TouchLog& log() { return *log_; }
  plat::Camera* camera_ = nullptr;
  Controller* controller_ = nullptr;
  std::unique_ptr<TouchLog> log_;
};

TEST_F(ControllerTest, StartsWithInputEnabledAndAHistoryOfOneEntryPerTargetFrame) {
  EXPECT_EQ(Controller::Instance, controller_);
  EXPECT_TRUE(c().isInputEnabled);
  EXPECT_FALSE(c().isInputStarted);
  EXPECT_EQ(c().fingerID, -1);
  EXPECT_EQ(c().currentMousePos.size(), 65u);
}

// Positions are pixels divided by the 540 x 960 screen: 270/540 and 480/960 give 0.5, 405/540 and
// 720/960 give 0.75. Entry 0 of the history is the newest position, and older ones move up by one
// index.
TEST_F(ControllerTest, TapGivesEnterDragsAndReleaseInNormalisedPositions) {
  touches().Down(3, {270, 480});
  Frames(1);
  EXPECT_EQ(log().events, Events{"enter"});
  EXPECT_EQ(log().positions[0], glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(c().fingerID, 3);
  log().Take();
  touches().Move(3, {405, 720});
  Frames(1);
  EXPECT_EQ(log().events, Events{"drag"});
  EXPECT_EQ(log().positions[0], glm::vec2(0.75f, 0.75f));
  EXPECT_EQ(c().currentMousePos[1], glm::vec2(0.5f, 0.5f));  // the history shifted
  log().Take();
  touches().Up(3, {540, 960});
  Frames(1);
  // The release reads the touch as last accepted, not the lift-off position.
  EXPECT_EQ(log().events, Events{"release"});
  EXPECT_EQ(log().positions[0], glm::vec2(0.75f, 0.75f));
  EXPECT_EQ(c().fingerID, -1);
  EXPECT_FALSE(c().isInputStarted);
}

TEST_F(ControllerTest, AFingerAtRestRaisesDragEveryFrame) {
  touches().Down(0, {270, 480});
  Frames(1);
  log().Take();
  Frames(4);
  EXPECT_EQ(log().Take(), (Events{"drag", "drag", "drag", "drag"}));
}

// The strip ends just below 206: a touch at y = 205 is ignored, one at 206 is followed. With noads
// set there is no strip, and even y = 0 counts.
TEST_F(ControllerTest, BannerStripTouchesAreIgnoredUnlessAdsAreRemoved) {
  const struct {
    float y;
    bool noads;
    bool tracked;
  } cases[] = {
      {205.f, false, false}, {100.f, false, false}, {206.f, false, true}, {100.f, true, true}, {0.f, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.y);
    Quenvo::SaveManager::saveContainer->noads = k.noads;
    touches().Down(0, {270, k.y});
    Frames(2);
    EXPECT_EQ(c().fingerID != -1, k.tracked);
    // The finger is lifted in each round, tracked or not, so the next case begins with a fresh
    // touch; Take then empties the log for it.
    touches().Up(0, {270, k.y});
    Frames(1);
    EXPECT_EQ(log().Take().empty(), !k.tracked);
  }
}

// The strip keeps its 206 pixels while the camera is only 480 high, so its share grows to 206/480
// = 0.429. A touch at 400/960 = 0.417 falls inside it, one at 420/960 = 0.4375 lies above.
TEST_F(ControllerTest, BannerScalesWithTheCameraPixelHeight) {
  camera_->rect = {0.f, 0.f, 1.f, 0.5f};  // 480 pixels high: the strip is 206/480 of the screen
  touches().Down(0, {100, 400});          // 400/960 < 206/480
  Frames(1);
  EXPECT_EQ(c().fingerID, -1);
  touches().Up(0, {100, 400});
  Frames(1);
  touches().Down(0, {100, 420});
  Frames(1);
  EXPECT_EQ(c().fingerID, 0);
}

TEST_F(ControllerTest, DragFrameOnTheStripIsDroppedButTrackingGoesOn) {
  touches().Down(0, {270, 480});
  Frames(1);
  log().Take();
  // The strip also mutes a finger that was accepted elsewhere: no drag is raised while it is
  // there, but fingerID stays, so coming back gives a drag and not a second enter.
  touches().Move(0, {270, 100});
  Frames(2);
  EXPECT_TRUE(log().Take().empty());
  EXPECT_EQ(c().fingerID, 0);
  touches().Move(0, {270, 960});
  Frames(1);
  EXPECT_EQ(log().events, Events{"drag"});
  EXPECT_EQ(log().positions[0], glm::vec2(0.5f, 1.f));
}

// The anchor event comes before the drag of the same frame, so a drag listener already sees the
// moved startMousePos.
TEST_F(ControllerTest, WithZeroDistanceTheAnchorJumpsOntoTheFinger) {
  c().maxDistanceStartToDrag = 0.f;
  touches().Down(0, {270, 480});
  Frames(1);
  log().Take();
  touches().Move(0, {540, 480});
  Frames(1);
  EXPECT_EQ(log().events, (Events{"anchor", "drag"}));
  EXPECT_EQ(c().startMousePos, glm::vec2(1.f, 0.5f));
  log().Take();
  Frames(1);  // the finger rests on the anchor: no anchor move
  EXPECT_EQ(log().Take(), Events{"drag"});
}

TEST_F(ControllerTest, TheAnchorTrailsAtTheSetDistance) {
  c().maxDistanceStartToDrag = 0.25f;
  touches().Down(0, {0, 480});
  Frames(1);
  touches().Move(0, {108, 480});  // 0.2 away: inside the distance
  Frames(1);
  EXPECT_EQ(c().startMousePos, glm::vec2(0.f, 0.5f));
  // The stored distance is what exceeds the limit, so it is negative inside it: 108/540 = 0.2, and
  // 0.2 - 0.25 = -0.05. At 1.0 the excess is 0.75, and the anchor moves by that much towards the
  // finger.
  EXPECT_NEAR(c().currentDistanceStartToDrag, -0.05f, 1e-6f);
  touches().Move(0, {540, 480});  // 1.0 away: the anchor moves 0.75
  Frames(1);
  EXPECT_NEAR(c().startMousePos.x, 0.75f, 1e-6f);
  EXPECT_NEAR(c().startMousePos.y, 0.5f, 1e-6f);
}

// A cancel leaves fingerID at 0, which locks out other fingers. The lock ends when a touch with
// the same id is lifted, and that lift raises the release the cancel did not.
TEST_F(ControllerTest, CancelledTouchIsNotAReleaseAndTheFingerStaysTracked) {
  touches().Down(0, {270, 480});
  Frames(1);
  log().Take();
  touches().Cancel(0);
  Frames(3);
  EXPECT_TRUE(log().Take().empty());
  EXPECT_EQ(c().fingerID, 0);
  EXPECT_TRUE(c().isInputStarted);
  touches().Down(1, {270, 480});  // another finger cannot start meanwhile
  Frames(1);
  EXPECT_TRUE(log().Take().empty());
  touches().Down(0, {10, 900});  // the same id again: ignored while it begins...
  Frames(2);
  EXPECT_EQ(log().Take(), Events{"drag"});  // ...then it rests, which drags
  touches().Up(0, {10, 900});
  Frames(1);
  EXPECT_EQ(log().Take(), Events{"release"});
  EXPECT_EQ(c().fingerID, -1);
}

TEST_F(ControllerTest, OnlyTheFirstFingerIsTracked) {
  touches().Down(0, {270, 480});
  Frames(1);
  touches().Down(1, {400, 800});
  Frames(1);
  touches().Move(1, {500, 900});
  Frames(1);
  touches().Up(1, {500, 900});
  Frames(1);
  // Finger 0 rests at the centre, so a position other than 0.5, 0.5 would come from finger 1. The
  // three drags below are finger 0 at rest during the three frames that finger 1 lands, moves and
  // lifts.
  for (glm::vec2 p : log().positions) EXPECT_EQ(p, glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(log().Take(), (Events{"enter", "drag", "drag", "drag"}));
  touches().Up(0, {270, 480});
  Frames(1);
  EXPECT_EQ(log().Take(), Events{"release"});
}

TEST_F(ControllerTest, ToggleOffDuringADragReleasesAtTheLastDragPosition) {
  touches().Down(0, {270, 480});
  Frames(1);
  touches().Move(0, {135, 240});
  Frames(1);
  log().Take();
  // The release is raised inside the call, without a frame, at the last drag position: 135/540 and
  // 240/960 are both 0.25. The real lift afterwards must not raise a second one.
  c().ToggleInput(false);
  EXPECT_EQ(log().events, Events{"release"});
  EXPECT_EQ(log().positions[0], glm::vec2(0.25f, 0.25f));
  log().Take();
  touches().Up(0, {135, 240});
  Frames(1);
  touches().Down(0, {270, 480});  // input is off: nothing starts
  Frames(1);
  EXPECT_TRUE(log().Take().empty());
  EXPECT_FALSE(c().isInputEnabled);
}

// Switching input on ends a running touch just as switching it off does. The finger still on the
// screen is then ignored, because tracking starts with a touch that begins, not with one that is
// held.
TEST_F(ControllerTest, ToggleOnWhileTrackedReleasesAndTheFingerMustLandAnew) {
  touches().Down(0, {270, 480});
  Frames(1);
  log().Take();
  c().ToggleInput(true);
  EXPECT_EQ(log().Take(), Events{"release"});
  Frames(3);
  EXPECT_TRUE(log().Take().empty());
  touches().Up(0, {270, 480});
  Frames(1);
  EXPECT_TRUE(log().Take().empty());
  touches().Down(0, {270, 480});
  Frames(1);
  EXPECT_EQ(log().Take(), Events{"enter"});
}

TEST_F(ControllerTest, EnablingTheComponentReleasesLikeToggleInput) {
  touches().Down(0, {270, 480});
  Frames(1);
  log().Take();
  c().SetEnabled(false);  // disabling changes nothing
  EXPECT_TRUE(c().isInputStarted);
  EXPECT_TRUE(log().events.empty());
  c().SetEnabled(true);
  EXPECT_EQ(log().Take(), Events{"release"});
  EXPECT_TRUE(c().isInputEnabled);
}

// Instance points to the newest controller. When that one is destroyed it becomes null and does
// not fall back to the first, which is still in the scene.
TEST_F(ControllerTest, LastControllerCreatedWins) {
  auto& second = scene().CreateNode("Controller2").AddComponent<Controller>();
  EXPECT_EQ(Controller::Instance, &second);
  scene().DestroyImmediate(&second.node());
  EXPECT_EQ(Controller::Instance, nullptr);
}

TEST_F(ControllerTest, WithoutATouchNothingHappens) {
  Frames(10);
  EXPECT_TRUE(log().events.empty());
}

class GameManagerTest : public sdktest::SdkTest {};

TEST_F(GameManagerTest, RelaysEveryCallToItsListenersInOrder) {
  auto& gm = scene().CreateNode("GameManager").AddComponent<Quenvo::GameManager>();
  ASSERT_EQ(Quenvo::GameManager::Instance, &gm);
  gm.LevelCreated();  // no listener: nothing happens
  std::vector<std::string> got;
  // The two ints serve as listener keys by their addresses; their values are not read.
  int a = 0, b = 0;
  Quenvo::GameManager::OnGameStart.Subscribe(&a, [&] { got.push_back("start:a"); });
  Quenvo::GameManager::OnGameStart.Subscribe(&b, [&] { got.push_back("start:b"); });
  Quenvo::GameManager::OnGameEnd.Subscribe(&a, [&](bool s) { got.push_back(std::string("end:") + (s ? "won" : "lost")); });
  Quenvo::GameManager::OnGameReset.Subscribe(&a, [&](bool s) { got.push_back(std::string("reset:") + (s ? "won" : "lost")); });
  gm.StartGame();
  gm.EndGame(false);
  gm.ResetGame(false);
  EXPECT_EQ(got, (std::vector<std::string>{"start:a", "start:b", "end:lost", "reset:lost"}));
  // The callbacks capture locals of this test, so they must leave the static events before it
  // returns.
  Quenvo::GameManager::OnGameStart.Unsubscribe(&a);
  Quenvo::GameManager::OnGameStart.Unsubscribe(&b);
  Quenvo::GameManager::OnGameEnd.Unsubscribe(&a);
  Quenvo::GameManager::OnGameReset.Unsubscribe(&a);
}

// The second manager gives up its own component within a frame but leaves its node alive, so other
// components on that node would stay.
TEST_F(GameManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
  auto& first = scene().CreateNode("GM1").AddComponent<Quenvo::GameManager>();
  auto& node2 = scene().CreateNode("GM2");
  node2.AddComponent<Quenvo::GameManager>();
  Frames(1);
  EXPECT_EQ(Quenvo::GameManager::Instance, &first);
  EXPECT_EQ(node2.GetComponent<Quenvo::GameManager>(), nullptr);
  EXPECT_FALSE(node2.IsDestroyed());
}

}  // namespace
