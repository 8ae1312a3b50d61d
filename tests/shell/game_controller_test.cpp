/*
 * Drives the controller that a level scene brings along, through the options and shop buttons of
 * the interface root and through direct calls. Opening the options window pauses the game and
 * hands the window the switch values with callbacks that write back into the controller. Closing
 * it ends that pause, whether the close comes from the player, from a level change or from the
 * level scene going away. The later tests cover which controller is the registered instance and
 * how its loading routine brings the state machine to the menu.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/clock.h"
#include "shell/game_window_directory.h"
#include "shell/options_window.h"
#include "shell/pause_game_helper.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Adds a loaded first level to the shell fixture, because the level scene's builder is what
// creates the controller. Without the load there is no instance to test.
class Controller : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Load(0);
    ASSERT_NE(controller(), nullptr);
  }
  shelltest::RecordingWindow& options() { return window(GameWindowDirectory::OPTIONS_WINDOW_ID); }
  // Reads the callback out of the parameters recorded at the last open. If the key were absent,
  // Get would give an empty function, and calling that throws std::bad_function_call.
  std::function<void(bool)> SoundCallback() {
    return options().Get<std::function<void(bool)>>(OptionsWindow::SOUND_STATE_CHANGED_CALLBACK);
  }
};

TEST_F(Controller, OptionsWindowPausesTheGameUntilItCloses) {
  ui->OptionsButtonClicked();
  EXPECT_TRUE(options().IsOpen());
  EXPECT_EQ(options().OpenSource(), "MainMenu");
  EXPECT_EQ(windows->TopStackedWindow(), &options());  // the back button closes it
  EXPECT_TRUE(PauseGameHelper::IsPaused());
  EXPECT_EQ(plat::Time::timeScale(), 0.f);
  options().Close(plat::WindowCloseMode::UserControlled, true);
  EXPECT_FALSE(PauseGameHelper::IsPaused());
  EXPECT_EQ(plat::Time::timeScale(), 1.f);
  EXPECT_EQ(options().OnClosed.SubscriberCount(), 1u);  // only the window system is left listening
}

TEST_F(Controller, OptionsNeitherPausesNorResumesWhenSomeoneElsePaused) {
  int other = 0;
  // The address of a local serves as the identity of the pausing object. The options window's own
  // requests come from another source, so neither its pause nor its resume changes anything here.
  PauseGameHelper::PauseGame(true, &other);
  ui->OptionsButtonClicked();
  options().Close(plat::WindowCloseMode::UserControlled, false);
  EXPECT_TRUE(PauseGameHelper::IsPaused());  // still the other object's pause
  EXPECT_EQ(plat::Time::timeScale(), 0.f);
  PauseGameHelper::PauseGame(false, &other);
  EXPECT_EQ(plat::Time::timeScale(), 1.f);
}

TEST_F(Controller, OptionsSwitchesLiveOnlyInTheController) {
  ui->OptionsButtonClicked();
  EXPECT_TRUE(options().Get<bool>(OptionsWindow::SOUND_STATE_KEY));
  EXPECT_TRUE(options().Get<bool>(OptionsWindow::MUSIC_STATE_KEY));
  // Vector comparison is sensitive to order, so this fixes the sequence of the keys as well as the
  // set: music before sound in both pairs.
  EXPECT_EQ(options().parameters.Keys(),
            (std::vector<std::string>{OptionsWindow::MUSIC_STATE_KEY, OptionsWindow::SOUND_STATE_KEY,
                                      OptionsWindow::SOUND_STATE_CHANGED_CALLBACK,
                                      OptionsWindow::MUSIC_STATE_CHANGED_CALLBACK}));
  // Calls the callback directly, in place of the player flipping the switch in the window. The
  // sound value must change and the music value stay as it was.
  SoundCallback()(false);
  EXPECT_FALSE(controller()->m_dummySoundState);
  EXPECT_TRUE(controller()->m_dummyMusicState);
  options().Close(plat::WindowCloseMode::UserControlled, false);
  ui->OptionsButtonClicked();  // reopened: shows the new value
  ASSERT_TRUE(options().parameters.Contains(OptionsWindow::SOUND_STATE_KEY));  // a false switch is still passed
  EXPECT_FALSE(options().Get<bool>(OptionsWindow::SOUND_STATE_KEY));
  options().Close(plat::WindowCloseMode::UserControlled, false);
  Load(0);  // a new level scene has a new controller: the switch is back to true
  ui->OptionsButtonClicked();
  EXPECT_TRUE(options().Get<bool>(OptionsWindow::SOUND_STATE_KEY));
  options().Close(plat::WindowCloseMode::UserControlled, false);
}

TEST_F(Controller, ChangeLevelClosesEveryWindowEntersIdleAndLoads) {
  ui->OptionsButtonClicked();
  controller()->ChangeLevel(levels().At(1));
  EXPECT_FALSE(options().IsOpen());
  EXPECT_FALSE(PauseGameHelper::IsPaused());  // the options window closed, so its pause ended
  // The load spans several frames, so right after the call the machine is still in Idle. The menu
  // is reached when the load ends.
  EXPECT_EQ(Current(), S("Idle"));
  EXPECT_TRUE(loading->IsLoading());
  // The limit of 120 frames turns a load that hangs into a failed check below instead of an
  // endless loop.
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_EQ(loading->CurrentLevel(), levels().At(1));
  EXPECT_EQ(Current(), S("Menu"));
}

TEST_F(Controller, LevelGoingWhileOptionsAreUpClosesThemAndReleasesThePause) {
  ui->OptionsButtonClicked();
  auto soundChanged = SoundCallback();
  loading->StartLoading(levels().At(1));  // a load that leaves the windows alone
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_FALSE(options().IsOpen());
  EXPECT_FALSE(PauseGameHelper::IsPaused());
  EXPECT_EQ(plat::Time::timeScale(), 1.f);
}

TEST_F(Controller, FirstControllerIsTheInstanceASecondStaysUnregistered) {
  GameController* first = controller();
  auto& second = scene().CreateNode("second").AddComponent<GameController>();
  EXPECT_EQ(GameController::Instance(), first);
  // Destroying the unregistered second controller must not clear the instance. Destroying the
  // registered one, two lines on, must.
  scene().DestroyImmediate(&second.node());
  EXPECT_EQ(GameController::Instance(), first);
  scene().DestroyImmediate(&first->node());
  EXPECT_EQ(GameController::Instance(), nullptr);
  ui->ShopButtonClicked();  // no controller: nothing
  ui->OptionsButtonClicked();
  EXPECT_EQ(Current(), S("Menu"));
  EXPECT_FALSE(options().IsOpen());
}

TEST_F(Controller, LoadThatEndsInTheMenuDoesNotReenterIt) {
  int menuEnters = 0;
  // The comparison adds 1 when the new state is the menu and 0 otherwise. The counter's address
  // doubles as the subscriber key, used at the end to unsubscribe before the captured local goes
  // away.
  runner->OnStateChanged.Subscribe(&menuEnters, [&](plat::State*, plat::State* s) { menuEnters += s == S("Menu"); });
  auto progress = std::make_shared<plat::LoadingProgress>();
  auto init = controller()->InitializeBeforeLoadingEnds(progress, {}, levels().At(0));
  // The fixture's load has already left the machine in the menu, so this run has nothing to enter
  // and the count stays 0.
  controller()->StartRoutine(std::move(init));
  EXPECT_EQ(menuEnters, 0);
  // Moves away from the menu so that the second run has a state to enter: the count goes from 0 to
  // exactly 1.
  runner->StartTransition(S("InGame"));
  controller()->StartRoutine(controller()->InitializeBeforeLoadingEnds(progress, {}, levels().At(0)));
  EXPECT_EQ(menuEnters, 1);
  EXPECT_EQ(Current(), S("Menu"));
  runner->OnStateChanged.Unsubscribe(&menuEnters);
}

}  // namespace
