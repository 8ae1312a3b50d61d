/*
 * Opens the end-game, options and shop windows through GameWindowDirectory and checks what they
 * show, which callbacks they run and when they refuse to open. A shared fixture builds the canvas,
 * the window system and an in-memory analytics log; each derived fixture then builds its window's
 * nodes by hand, wires them into the window's fields and registers it under its id. The tests
 * press controls through the UI event system, then read back node states, recorded callback
 * values, logged events and the count of played sounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/toggle.h"
#include "platform/gui/ui_event_system.h"
#include "platform/gui/ui_image.h"
#include "platform/publisher/interface_root.h"
#include "platform/publisher/item_gallery.h"
#include "platform/publisher/window_system.h"
#include "platform/services/analytics.h"
#include "shell/end_game_window.h"
#include "shell/game_level_info.h"
#include "shell/game_window_directory.h"
#include "shell/options_window.h"
#include "shell/shop_window.h"
#include "tests/support/engine_fixture.h"

namespace {

// Windows with just enough interface to be pressed through the UI event system.
class Windows : public testsupport::EngineTest {
 protected:
  // The engine has to be set up first, because scene() dereferences it. Derived fixtures call this
  // before they add windows, since they need both canvas and system.
  void SetUp() override {
    EngineTest::SetUp();
    analytics = std::make_shared<plat::MemoryAnalytics>();
    plat::Analytics::SetBackend(analytics);
    plat::Node& root = scene().CreateNode("ui");
    root.AddComponent<plat::Canvas>();
    root.AddComponent<plat::InterfaceRoot>();
    system = &root.AddComponent<plat::WindowSystem>();
    canvas = &root;
  }
  plat::Node& Box(const char* name, plat::Node& parent, glm::vec2 offset, bool image = true) {
    plat::Node& n = scene().CreateNode(name, &parent);
    auto& rt = n.AddComponent<plat::RectTransform>();
    rt.SetSizeDelta({200.f, 120.f});
    rt.SetAnchoredPosition(offset);
    if (image) n.AddComponent<plat::UIImage>();
    return n;
  }
  // The node starts inactive, so a window that is seen active was opened, and one that refused to
  // open can be checked by its node still being inactive.
  plat::Node& WindowNode(const char* id) {
    plat::Node& n = Box(id, *canvas, {0.f, 0.f});
    n.GetComponent<plat::RectTransform>()->SetSizeDelta({900.f, 1200.f});
    n.SetActive(false);
    return n;
  }
  // Keeps the order in which events were logged. Searching backwards from position 0 can match
  // only at the very start, so a name with the prefix further in is left out.
  std::vector<std::string> ButtonClicks() const {
    std::vector<std::string> out;
    for (auto& e : analytics->events())
      if (e.name.rfind("ButtonClick:", 0) == 0) out.push_back(e.name);
    return out;
  }
  bool Click(plat::Node& n) { return plat::UIEventSystem::Get().Click(n); }

  std::shared_ptr<plat::MemoryAnalytics> analytics;
  plat::WindowSystem* system = nullptr;
  plat::Node* canvas = nullptr;
};

// Registers a win and a lose window of the same type, wired alike, so a test can tell which one
// the result flag picked and that the other stayed closed.
class EndGame : public Windows {
 protected:
  void SetUp() override {
    Windows::SetUp();
    for (const char* id : {GameWindowDirectory::WIN_WINDOW_ID, GameWindowDirectory::LOSE_WINDOW_ID}) {
      plat::Node& w = WindowNode(id);
      auto& window = w.AddComponent<EndGameWindow>();
      plat::Node& button = Box("Button", w, {0.f, -300.f});
      window.m_endGameButton = &button.AddComponent<plat::Button>();
      plat::Node& rewards = Box("Rewards", w, {0.f, 100.f}, false);
      window.m_rewardsParent = &rewards;
      window.m_rewardsLabel = &Box("Amount", rewards, {0.f, 0.f}, false).AddComponent<plat::Label>();
      // The conditional below yields the member itself, so the assignment fills win or lose.
      // Wrapping id in a string makes it compare the text, not the pointers.
      system->RegisterWindow(id, &window);
      (std::string(id) == GameWindowDirectory::WIN_WINDOW_ID ? win : lose) = &window;
    }
    level.m_coinsReward = 100;
  }
  EndGameWindow* win = nullptr;
  EndGameWindow* lose = nullptr;
  // Passed by address, so a test can change the reward between two openings without rebuilding
  // anything.
  GameLevelInfo level;
  int clicks = 0;
  // Each call returns a new function that adds to the same clicks counter, so presses add up over
  // several openings.
  std::function<void()> Callback() {
    return [this] { ++clicks; };
  }
};

TEST_F(EndGame, WinShowsItsRewardAsPlusCoins) {
  ASSERT_EQ(GameWindowDirectory::OpenEndGameWindow(true, &level, Callback()), win);
  EXPECT_TRUE(win->m_rewardsParent->activeSelf());
  EXPECT_EQ(win->m_rewardsLabel->text, "+100");
  EXPECT_FALSE(lose->IsOpen());
}

TEST_F(EndGame, LoseNeverShowsARewardAndAWinOfZeroHidesIt) {
  // Switched on beforehand, so finding it off afterwards shows that opening the lose window hid
  // it, even with a reward of 100 in the level.
  lose->m_rewardsParent->SetActive(true);
  ASSERT_EQ(GameWindowDirectory::OpenEndGameWindow(false, &level, Callback()), lose);
  EXPECT_FALSE(lose->m_rewardsParent->activeSelf());
  level.m_coinsReward = 0;
  ASSERT_EQ(GameWindowDirectory::OpenEndGameWindow(true, &level, Callback()), win);  // single: the lose one closes
  EXPECT_FALSE(win->m_rewardsParent->activeSelf());
  EXPECT_FALSE(lose->IsOpen());
}

TEST_F(EndGame, ButtonRunsTheCallbackOnlyWhileTheWindowIsUp) {
  GameWindowDirectory::OpenEndGameWindow(true, &level, Callback());
  EXPECT_TRUE(Click(win->m_endGameButton->node()));
  EXPECT_EQ(clicks, 1);
  win->Close(plat::WindowCloseMode::UserControlled, false);
  EXPECT_EQ(win->m_endGameButton->onClick.SubscriberCount(), 0u);
  // Raising the event directly goes round the UI event system. The count staying at 1 therefore
  // shows that the callback is detached, not just that a closed window can't be clicked.
  win->m_endGameButton->onClick.Raise();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EndGame, MissingButtonCallbackRefusesToOpen) {
  // A null callback becomes an empty std::function. The refusal shows as a null result, and the
  // window's node must not have been switched on along the way.
  EXPECT_EQ(GameWindowDirectory::OpenEndGameWindow(true, &level, nullptr), nullptr);
  EXPECT_FALSE(win->IsOpen());
  EXPECT_FALSE(win->node().activeSelf());
}

TEST_F(EndGame, WithoutItsRewardDisplayItStillOpens) {
  // Kept aside because the window's own pointer is cleared next; the node itself lives on in the
  // scene and is checked at the end.
  plat::Node* rewards = win->m_rewardsParent;
  win->m_rewardsParent = nullptr;
  rewards->SetActive(true);
  EXPECT_EQ(GameWindowDirectory::OpenEndGameWindow(true, &level, Callback()), win);
  EXPECT_TRUE(rewards->activeSelf());  // untouched
}

// Wires two switches, each with an on and an off image, and records what each callback receives,
// so a call that reaches the wrong switch's callback shows up.
class Options : public Windows {
 protected:
  void SetUp() override {
    Windows::SetUp();
    plat::Node& w = WindowNode(GameWindowDirectory::OPTIONS_WINDOW_ID);
    window = &w.AddComponent<OptionsWindow>();
    window->id = GameWindowDirectory::OPTIONS_WINDOW_ID;
    plat::Node& sound = Box("Sound Switch", w, {0.f, 200.f});
    window->m_soundToggle = &sound.AddComponent<plat::Toggle>();
    window->m_soundOnImage = &Box("SoundOn", sound, {0.f, 0.f});
    window->m_soundOffImage = &Box("SoundOff", sound, {0.f, 0.f});
    plat::Node& music = Box("Music Switch", w, {0.f, -200.f});
    window->m_musicToggle = &music.AddComponent<plat::Toggle>();
    window->m_musicOnImage = &Box("MusicOn", music, {0.f, 0.f});
    window->m_musicOffImage = &Box("MusicOff", music, {0.f, 0.f});
    // A hundred zero samples make a silent clip; the tests need only the number of times it is
    // played.
    auto clip = std::make_shared<plat::AudioClip>();
    clip->samples.assign(100, 0.f);
    window->m_toggleClickedSound = clip;
    system->RegisterWindow(GameWindowDirectory::OPTIONS_WINDOW_ID, window);
  }
  plat::Window* Open(bool sound, bool music) {
    return GameWindowDirectory::OpenOptionsWindow(
        sound, music, [this](bool v) { soundCalls.push_back(v); }, [this](bool v) { musicCalls.push_back(v); });
  }
  // The cast is unchecked, so this holds only while the fixture's audio backend is the silent one.
  int Played() const { return static_cast<plat::SilentAudio&>(plat::Audio::Backend()).playedCount(); }
  OptionsWindow* window = nullptr;
  // One entry per call, so a comparison checks both the value and the number of calls.
  std::vector<bool> soundCalls, musicCalls;
};

TEST_F(Options, OpenedWithBothOffShowsBothOffImagesAndRaisesNothing) {
  ASSERT_EQ(Open(false, false), window);
  EXPECT_FALSE(window->m_soundToggle->isOn());
  EXPECT_FALSE(window->m_musicToggle->isOn());
  EXPECT_TRUE(window->m_soundOffImage->activeSelf());
  EXPECT_FALSE(window->m_soundOnImage->activeSelf());
  EXPECT_TRUE(window->m_musicOffImage->activeSelf());
  EXPECT_FALSE(window->m_musicOnImage->activeSelf());
  EXPECT_TRUE(soundCalls.empty());
  EXPECT_TRUE(musicCalls.empty());
  EXPECT_TRUE(ButtonClicks().empty());
  EXPECT_EQ(Played(), 0);
  window->Close(plat::WindowCloseMode::UserControlled, false);
  // The stronger half of the test: the switches now go from off to on while opening, and that
  // change must not count as a press.
  Open(true, true);  // reopened with the switches on: still nothing raised
  EXPECT_TRUE(window->m_soundOnImage->activeSelf());
  EXPECT_TRUE(soundCalls.empty());
  EXPECT_TRUE(ButtonClicks().empty());
}

TEST_F(Options, TogglingSoundCallsOnlyTheSoundCallbackPlaysAndReports) {
  Open(false, false);
  EXPECT_TRUE(Click(window->m_soundToggle->node()));
  // One press from off gives exactly one call with true; a second call would make the list longer
  // and fail.
  EXPECT_EQ(soundCalls, std::vector<bool>{true});
  EXPECT_TRUE(musicCalls.empty());
  EXPECT_TRUE(window->m_soundOnImage->activeSelf());
  EXPECT_FALSE(window->m_soundOffImage->activeSelf());
  EXPECT_FALSE(window->m_musicOnImage->activeSelf());
  EXPECT_EQ(Played(), 1);
  // The last part is the node name given in SetUp, so renaming that box means changing this string
  // too.
  EXPECT_EQ(ButtonClicks(), std::vector<std::string>{"ButtonClick:SoundToggle:OptionsWindow:Sound Switch"});
  EXPECT_TRUE(Click(window->m_musicToggle->node()));
  EXPECT_EQ(musicCalls, std::vector<bool>{true});
  EXPECT_EQ(ButtonClicks().back(), "ButtonClick:MusicToggle:OptionsWindow:Music Switch");
}

TEST_F(Options, AMissingParameterRefusesToOpen) {
  // Three of the four parameters are registered; the callback for music changes is left out, and
  // that alone must make the opening fail.
  plat::ParameterContainer p;
  p.Register(OptionsWindow::MUSIC_STATE_KEY, true);
  p.Register(OptionsWindow::SOUND_STATE_KEY, true);
  p.Register(OptionsWindow::SOUND_STATE_CHANGED_CALLBACK, std::function<void(bool)>([](bool) {}));
  EXPECT_EQ(system->OpenWindow(GameWindowDirectory::OPTIONS_WINDOW_ID, p, {}), nullptr);
  // The complete set opens the same window, so the earlier refusal did not leave it unusable.
  EXPECT_EQ(Open(true, true), window);
  EXPECT_EQ(GameWindowDirectory::OpenOptionsWindow(true, true, nullptr, [](bool) {}), nullptr);  // refused callback
}

// Places a gallery of four items inside the shop window. The items are set before the first
// opening, which is when the tests expect their cards.
class Shop : public Windows {
 protected:
  void SetUp() override {
    Windows::SetUp();
    plat::Node& w = WindowNode(GameWindowDirectory::SHOP_WINDOW_ID);
    window = &w.AddComponent<ShopWindow>();
    plat::Node& g = Box("Gallery", w, {0.f, 0.f}, false);
    g.GetComponent<plat::RectTransform>()->SetSizeDelta({900.f, 900.f});
    gallery = &g.AddComponent<plat::ItemGallery>();
    // The id comes first and the price third: "b" costs 250, which the selection test reads back.
    gallery->items = {{"a", "Red", 100, {1, 0, 0, 1}}, {"b", "Blue", 250, {0, 0, 1, 1}}, {"c", "Gold", 50, {1, 1, 0, 1}},
                      {"d", "Green", 75, {0, 1, 0, 1}}};
    // Hidden at first, so that finding it active later proves opening the window showed it.
    g.SetActive(false);
    window->m_uiGallery = gallery;
    system->RegisterWindow(GameWindowDirectory::SHOP_WINDOW_ID, window);
  }
  ShopWindow* window = nullptr;
  plat::ItemGallery* gallery = nullptr;
};

TEST_F(Shop, OpeningOpensTheGalleryAndACardTapSelectsIt) {
  ASSERT_EQ(GameWindowDirectory::OpenShopWindow(), window);
  EXPECT_TRUE(gallery->IsOpen());
  EXPECT_TRUE(gallery->node().activeInHierarchy());
  ASSERT_NE(gallery->CardOf("b"), nullptr);
  std::string selected;
  // The address of selected serves as the subscription key; the same key removes the handler
  // below, before the string it writes to goes out of scope.
  gallery->OnItemSelected.Subscribe(&selected, [&](const plat::GalleryItem& i) { selected = i.id; });
  EXPECT_TRUE(Click(*gallery->CardOf("b")));
  EXPECT_EQ(selected, "b");
  ASSERT_NE(gallery->SelectedItem(), nullptr);
  EXPECT_EQ(gallery->SelectedItem()->price, 250);
  // An id that no item has is reported as false.
  EXPECT_FALSE(gallery->Select("nope"));
  gallery->OnItemSelected.Unsubscribe(&selected);
}

TEST_F(Shop, ClosingClosesTheGalleryAndForgetsTheSelection) {
  GameWindowDirectory::OpenShopWindow();
  gallery->Select("c");
  window->Close(plat::WindowCloseMode::UserControlled, true);
  EXPECT_FALSE(gallery->IsOpen());
  EXPECT_EQ(gallery->SelectedItem(), nullptr);
  GameWindowDirectory::OpenShopWindow();  // the cards are built once
  // Four items give four children; building the cards again on the second opening would have left
  // eight.
  EXPECT_EQ(gallery->node().childCount(), 4u);
}

}  // namespace
