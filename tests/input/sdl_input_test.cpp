// SDL events, pushed into SDL's queue, reach the platform touch list the way
// the game's touch controller expects them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/sdl_input.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::TouchPhase;

// Pushes hand-made SDL events into the real queue, runs engine frames, and checks the touches,
// keys, pauses and quit requests that come out. Pushing alone changes nothing: a frame must run
// before the result can be read, and several events pushed before one frame are handled together
// in it. The helpers build one kind of event each, and the small 180 by 320 screen keeps the
// expected pixel positions easy to work out by hand.
class SdlInputTest : public testsupport::EngineTest {
 protected:
  static constexpr int kW = 180, kH = 320;
  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = EngineTest::MakeConfig();
    c.screenWidth = kW;
    c.screenHeight = kH;
    return c;
  }
  void SetUp() override {
    EngineTest::SetUp();
    engine().AddModule<plat::SdlInput>(engine());
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_EVENTS));
    // Drops whatever SDL queued while starting up or an earlier test left behind, so that the
    // frames see just the events a test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // SDL copies the event into its queue, so passing the address of a parameter is fine. A failed
  // ASSERT here returns from this helper only; the test itself carries on and is marked failed.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // The default touch id 7 just has to differ from SDL_MOUSE_TOUCHID, which marks finger events
  // SDL makes from the mouse.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  static void MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  static void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Push(e);
  }
  static void Simple(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    Push(e);
  }
  static void KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
  }
  const std::vector<plat::Touch>& Touches() { return engine().input().touches(); }
};

TEST_F(SdlInputTest, HeldFingerIsStationaryEveryFrameUntilItLifts) {
  // On the 180 by 320 screen, x is 0.25 * 180 = 45 and y is (1 - 0.75) * 320 = 80. SDL's id 42
  // comes out as 0, the first small id.
  Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f);
  Frames(1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Touches()[0].fingerId, 0);
  // Normalised SDL coordinates count y down from the top; ours count up from the bottom.
  EXPECT_EQ(Touches()[0].position, glm::vec2(45.f, 80.f));
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    ASSERT_EQ(Touches().size(), 1u);
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Stationary) << "frame " << i;
  }
  Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
  Frames(1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Touches()[0].position, glm::vec2(90.f, 160.f));
  EXPECT_EQ(Touches()[0].deltaPosition, glm::vec2(45.f, 80.f));
  Frames(1);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(Touches()[0].deltaPosition, glm::vec2(0.f));
  Finger(SDL_FINGERUP, 42, 0.5f, 0.5f);
  Frames(1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
  // Ended is reported for one frame, then the touch leaves the list.
  Frames(1);
  EXPECT_TRUE(Touches().empty());
}

TEST_F(SdlInputTest, LosingTheTouchIsCanceledNotEnded) {
  struct Case {
    const char* what;
    void (*lose)();
  } cases[] = {
      {"focus lost", [] { Window(SDL_WINDOWEVENT_FOCUS_LOST); }},
      {"app to the background", [] { Simple(SDL_APP_WILLENTERBACKGROUND); }},
      {"window minimised", [] { Window(SDL_WINDOWEVENT_MINIMIZED); }},
  };
  for (const Case& c : cases) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // Two frames, so the touch is past Began and simply held when it is lost.
    Frames(2);
    c.lose();
    Frames(1);
    ASSERT_EQ(Touches().size(), 1u) << c.what;
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Canceled) << c.what;
    // The finger's own late lift means nothing any more.
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    Frames(1);
    EXPECT_TRUE(Touches().empty()) << c.what;
    // Undoes all three kinds of loss, whichever one this case used, so that the next case starts
    // in the foreground with its window restored.
    Simple(SDL_APP_DIDENTERFOREGROUND);
    Window(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
  }
}

TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroAndLeavingTheWindowCancelsIt) {
  MouseMotion(5, 5);  // no button: no touch
  Frames(1);
  EXPECT_TRUE(Touches().empty());
  MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
  Frames(1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].fingerId, 0);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Began);
  // Mouse positions are whole pixel rows from 0 to 319, so the flip uses kH - 1: row 20 from the
  // top becomes 299 from the bottom. Finger positions are fractions and flip against the full
  // height instead.
  EXPECT_EQ(Touches()[0].position, glm::vec2(10.f, static_cast<float>(kH - 1 - 20)));
  MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);  // other buttons are not fingers
  MouseMotion(30, 40);
  Frames(1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Touches()[0].position, glm::vec2(30.f, static_cast<float>(kH - 1 - 40)));
  MouseButton(SDL_MOUSEBUTTONUP, 30, 40);
  Frames(1);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
  // Pressed afresh because the touch above has ended; leaving the window needs a held one to
  // cancel.
  MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
  Frames(1);
  Window(SDL_WINDOWEVENT_LEAVE);
  Frames(1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Canceled);
}

TEST_F(SdlInputTest, EventsSdlMakesUpFromTheOtherDeviceAreNotCountedTwice) {
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  MouseButton(SDL_MOUSEBUTTONDOWN, 90, 160, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  MouseMotion(95, 160, SDL_TOUCH_MOUSEID);
  // If this copy were taken as real, the touch would land at (18, 288) instead of the (90, 160) of
  // the true finger.
  Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
  Frames(1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].position, glm::vec2(90.f, 160.f));
}

TEST_F(SdlInputTest, FingersGetSmallDistinctIdsThatAreReusedOnceSeenEnding) {
  Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 2000, 0.9f, 0.9f);
  Frames(1);
  ASSERT_EQ(Touches().size(), 2u);
  EXPECT_EQ(Touches()[0].fingerId, 0);
  EXPECT_EQ(Touches()[1].fingerId, 1);
  Finger(SDL_FINGERUP, 1000, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 3000, 0.5f, 0.5f);  // the ending finger still holds id 0 this frame
  Frames(1);
  // The list holds the ending finger, the held one and the newcomer. Id 0 is still taken and 1 is
  // held, so the newcomer gets 2.
  ASSERT_EQ(Touches().size(), 3u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Touches()[2].fingerId, 2);
  // This frame drops the ended touch and frees id 0, the lowest one, which the next finger then
  // takes although 1 and 2 are still in use.
  Frames(1);
  Finger(SDL_FINGERDOWN, 4000, 0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Touches().back().fingerId, 0);
}

TEST_F(SdlInputTest, KeysAndWindowEvents) {
  KeyEvent(SDL_KEYDOWN, SDLK_F2);
  Frames(1);
  EXPECT_TRUE(engine().input().GetKeyDown(plat::Key::F2));
  // GetKeyDown holds for the first frame only, while GetKey stays true until the key is released.
  Frames(1);
  EXPECT_TRUE(engine().input().GetKey(plat::Key::F2));
  EXPECT_FALSE(engine().input().GetKeyDown(plat::Key::F2));
  KeyEvent(SDL_KEYUP, SDLK_F2);
  Frames(1);
  EXPECT_TRUE(engine().input().GetKeyUp(plat::Key::F2));

  std::vector<bool> pauses;
  // The handler writes to a local vector by reference, so it is unsubscribed before the test
  // returns. The pointer passed first is the key for removing it.
  engine().OnApplicationPause().Subscribe(this, [&](bool p) { pauses.push_back(p); });
  Simple(SDL_APP_WILLENTERBACKGROUND);
  Simple(SDL_APP_DIDENTERBACKGROUND);  // one pause, not two
  Frames(1);
  Simple(SDL_APP_DIDENTERFOREGROUND);
  Frames(1);
  engine().OnApplicationPause().Unsubscribe(this);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  EXPECT_FALSE(engine().quitRequested());
  // Closing the window only raises the quit request; the engine keeps running frames until its
  // owner acts on it.
  Window(SDL_WINDOWEVENT_CLOSE);
  Frames(1);
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
