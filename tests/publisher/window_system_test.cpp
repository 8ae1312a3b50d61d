/*
 * Opens and closes windows through the window system and checks which stay open, what the close
 * event reports and how the back button picks its target. Three windows are registered under ids
 * A, B and C, and every close is recorded by the fixture. A window may refuse to open by returning
 * false from its initialisation. Key input comes from an engine module, so the back button test
 * goes through a real frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/publisher/back_button_handler.h"
#include "platform/publisher/window_system.h"
#include "platform/services/analytics.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::WindowCloseMode;

// Opens only with an int "Needed"; remembers what it was given.
struct TestWindow : plat::Window {
  bool Initialize(plat::WindowOpenMode mode, const plat::ParameterContainer& p, std::function<void()> r) override {
    plat::Window::Initialize(mode, p, std::move(r));
    // A missing "Needed" makes this false, and the system then returns null and leaves the window
    // closed.
    return p.TryGet("Needed", needed);
  }
  int needed = 0;
};

// Presses a key for one frame the way an input back end does.
struct KeyPress final : plat::EngineModule {
  bool pending = false;
  void PollInput(plat::Input& input) override {
    if (pending) input.PressKeyOnce(plat::Key::Back);
    // Cleared on every poll, so one request gives one press.
    pending = false;
  }
};

struct Closed {
  plat::Window* window;
  WindowCloseMode mode;
  bool animated;
};

class WindowSystem : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    analytics = std::make_shared<plat::MemoryAnalytics>();
    plat::Analytics::SetBackend(analytics);
    plat::Node& root = scene().CreateNode("windows");
    system = &root.AddComponent<plat::WindowSystem>();
    back = &root.AddComponent<plat::BackButtonHandler>();
    // Keeps a back press from asking the engine to quit until a test turns it on.
    back->quitWhenNothingToClose = false;
    for (const char* id : {"A", "B", "C"}) {
      plat::Node& n = scene().CreateNode(id, &root);
      // Windows start hidden, so an active node later means that it was opened.
      n.SetActive(false);
      windows.push_back(&n.AddComponent<TestWindow>());
      system->RegisterWindow(id, windows.back());
      // The window reference is valid for the callback; its address is kept and compared with the
      // fixture's pointers.
      windows.back()->OnClosed.Subscribe(&closed, [this](plat::Window& w, WindowCloseMode m, bool a) {
        closed.push_back({&w, m, a});
      });
    }
    params.Register("Needed", 7);
  }
  plat::Window* Open(const char* id, plat::WindowOpenMode mode, bool stack = false) {
    // The first three settings are the source name, the open mode and whether the window joins the
    // back stack.
    return system->OpenWindow(id, params, {"Test", mode, stack, true, false});
  }

  std::shared_ptr<plat::MemoryAnalytics> analytics;
  plat::WindowSystem* system = nullptr;
  plat::BackButtonHandler* back = nullptr;
  std::vector<TestWindow*> windows;
  std::vector<Closed> closed;
  plat::ParameterContainer params;
};

TEST_F(WindowSystem, OpensARegisteredWindowWithItsParametersAndReportsTheSource) {
  plat::Window* w = Open("A", plat::WindowOpenMode::Overlay);
  ASSERT_EQ(w, windows[0]);
  EXPECT_TRUE(system->IsWindowOpen(w));
  EXPECT_TRUE(w->node().activeInHierarchy());
  EXPECT_EQ(windows[0]->needed, 7);
  EXPECT_EQ(w->OpenSource(), "Test");
  ASSERT_FALSE(analytics->events().empty());
  EXPECT_EQ(analytics->events().back().name, "WindowOpen:A:Test");
}

TEST_F(WindowSystem, UnknownIdOrRefusedParametersOpenNothing) {
  EXPECT_EQ(Open("Nope", plat::WindowOpenMode::Overlay), nullptr);
  plat::ParameterContainer empty;
  // The id is known here; only the empty parameters stop the window from opening.
  EXPECT_EQ(system->OpenWindow("A", empty, {}), nullptr);
  EXPECT_FALSE(windows[0]->IsOpen());
  EXPECT_FALSE(windows[0]->node().activeSelf());
}

TEST_F(WindowSystem, SingleClosesTheOthersOverlayKeepsThem) {
  Open("A", plat::WindowOpenMode::Overlay);
  Open("B", plat::WindowOpenMode::Overlay);
  EXPECT_EQ(system->OpenWindows().size(), 2u);
  // Both overlays are closed by the system, not the user, and without animation.
  Open("C", plat::WindowOpenMode::Single);
  EXPECT_EQ(system->OpenWindows(), std::vector<plat::Window*>{windows[2]});
  ASSERT_EQ(closed.size(), 2u);
  for (auto& c : closed) {
    EXPECT_EQ(c.mode, WindowCloseMode::NotUserControlled);
    EXPECT_FALSE(c.animated);
  }
}

TEST_F(WindowSystem, CloseRaisesClosedWithModeAndAnimationAndHidesAfterTheAnimation) {
  plat::Window* w = Open("A", plat::WindowOpenMode::Overlay);
  system->CloseWindow(w, WindowCloseMode::UserControlled, true);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].window, w);
  EXPECT_EQ(closed[0].mode, WindowCloseMode::UserControlled);
  EXPECT_TRUE(closed[0].animated);
  // The window counts as closed at once, while its node stays active until the animation ends.
  EXPECT_FALSE(system->IsWindowOpen(w));
  EXPECT_TRUE(w->node().activeSelf());  // still animating out
  // With game time stopped, the node can only be hidden if the animation ignores the time scale.
  plat::Time::setTimeScale(0.f);        // windows animate on unscaled time
  Run(0.5);
  EXPECT_FALSE(w->node().activeSelf());
  system->CloseWindow(w, WindowCloseMode::UserControlled, true);  // already closed: no second event
  EXPECT_EQ(closed.size(), 1u);
}

TEST_F(WindowSystem, CloseAllClosesEveryOpenWindowAsNotUserControlled) {
  Open("A", plat::WindowOpenMode::Overlay);
  Open("C", plat::WindowOpenMode::Overlay);
  system->CloseAllWindows(false);
  EXPECT_TRUE(system->OpenWindows().empty());
  ASSERT_EQ(closed.size(), 2u);
  // A was opened first and C last, so C, at index 2, is closed first.
  EXPECT_EQ(closed[0].window, windows[2]);  // newest first
  EXPECT_EQ(closed[1].mode, WindowCloseMode::NotUserControlled);
  EXPECT_FALSE(windows[0]->node().activeSelf());
}

TEST_F(WindowSystem, BackButtonClosesTheTopStackedWindowOnlyWhileHandlingIsOn) {
  Open("A", plat::WindowOpenMode::Overlay, true);
  Open("B", plat::WindowOpenMode::Overlay, false);  // not on the stack
  // A static switch, not a member of this handler, so it has to be turned on again below.
  plat::BackButtonHandler::SetHandlingEnabled(false);
  EXPECT_FALSE(back->HandleBackPressed());
  EXPECT_TRUE(windows[0]->IsOpen());
  plat::BackButtonHandler::SetHandlingEnabled(true);
  engine().AddModule<KeyPress>().pending = true;
  // The module presses the key during this frame and the handler reacts within the same frame.
  Frames(1);
  EXPECT_FALSE(windows[0]->IsOpen());
  // B is newer than A but stays open, because the back button looks only at stacked windows.
  EXPECT_TRUE(windows[1]->IsOpen());
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].mode, WindowCloseMode::UserControlled);
  back->quitWhenNothingToClose = true;
  EXPECT_FALSE(back->HandleBackPressed());  // nothing stacked, but a window is up: not a way out of the app
  EXPECT_FALSE(engine().quitRequested());
  // Closed directly on the window; the handler must still see that none is left.
  windows[1]->Close(WindowCloseMode::UserControlled, false);
  EXPECT_TRUE(back->HandleBackPressed());  // nothing open at all: the app goes
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
