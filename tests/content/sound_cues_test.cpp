// The sounds a player expects: a click on every button, a pop when a unit is
// bought, a chime on a merge, a whoosh at the launch, a crunch as the bodies
// dig, the shatter of a crushed stone, a boom for a bomb, a jingle at the end;
// and eighteen bodies at once make one crunch, not eighteen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/content/sound_cues.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "gameplay/units/unit.h"
#include "platform/core/node.h"
#include "platform/audio/audio.h"
#include "sdk/services/sound_manager.h"
#include "tests/app/game_fixture.h"

namespace {

using T = EnumUnitType;

class RecordingAudio final : public plat::AudioBackend {
 public:
  std::vector<std::string> played;
  void PlayOneShot(const plat::AudioClipPtr& clip, float) override {
    if (clip) played.push_back(clip->name);
  }
  void SetMasterVolume(float) override {}
  float MasterVolume() const override { return 1.f; }
  bool IsSilent() const override { return true; }
  int Count(const std::string& clip) const { return static_cast<int>(std::count(played.begin(), played.end(), clip)); }
};

class SoundCuesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    audio_ = std::make_shared<RecordingAudio>();
    plat::Audio::SetBackend(audio_);
  }
  void TearDown() override {
    plat::Audio::SetBackend(nullptr);
    GameTest::TearDown();
  }
  RecordingAudio& audio() { return *audio_; }

 private:
  std::shared_ptr<RecordingAudio> audio_;
};

TEST_F(SoundCuesTest, BuyingClicksAndPops) {
  LaunchWith(PastTutorial(500, {}));
  audio().played.clear();
  ASSERT_TRUE(game().BuyStraight());
  game().Frames(2);
  EXPECT_EQ(audio().Count("click"), 1);
  EXPECT_EQ(audio().Count("buy"), 1);
}

TEST_F(SoundCuesTest, AMergeChimes) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, T::Straight), Record(1, 0, 0, T::Straight)}));
  audio().played.clear();
  game().Drag({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(game().units().size(), 1u);
  EXPECT_EQ(audio().Count("merge"), 1);
}

TEST_F(SoundCuesTest, ARunWhooshesDigsOnceForManyBodiesAndEndsWithItsJingle) {
  std::vector<glm::vec4> board;
  for (int x = -2; x <= 3; ++x) board.push_back(Record(static_cast<float>(x), 1, 0, T::Straight));
  LaunchWith(PastTutorial(0, board));
  audio().played.clear();
  Decide(true);
  ASSERT_TRUE(game().Start());
  game().Frames(25);
  EXPECT_EQ(audio().Count("whoosh"), 1);
  // Six bodies reach the ground in the same frame: one crunch; then a crunch
  // with every stroke of a digging body, never more than one a throttle gap.
  EXPECT_EQ(audio().Count("dig"), 1);
  game().Run(2.0);
  EXPECT_GT(audio().Count("dig"), 3);
  EXPECT_LE(audio().Count("dig"), static_cast<int>(2.5 / SoundCues::kMinGapSeconds));
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  EXPECT_EQ(audio().Count("win"), 1);
  EXPECT_EQ(audio().Count("lose"), 0);
}

TEST_F(SoundCuesTest, ALostRunEndsWithTheSadJingle) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, T::Straight)}));
  audio().played.clear();
  Decide(false);
  ASSERT_TRUE(game().Start());
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  EXPECT_EQ(audio().Count("lose"), 1);
}

TEST_F(SoundCuesTest, StonesShatterOrClinkAndBombsBoom) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, T::DiagLeft)}));
  // A stone of our own, whatever the current level holds.
  plat::Node& n = game().engine().scene().CreateNode("Stone");
  GemStone& stone = n.AddComponent<GemStone>();
  audio().played.clear();
  stone.Resist();
  EXPECT_EQ(audio().Count("clink"), 1);
  stone.Crush();
  EXPECT_EQ(audio().Count("crush"), 1);
  Bomb* bomb = game().board().unitList[0]->node().GetComponentInChildren<Bomb>(true);
  ASSERT_NE(bomb, nullptr);
  bomb->Explode();
  EXPECT_EQ(audio().Count("bomb"), 1);
}

TEST_F(SoundCuesTest, WithTheSoundSwitchedOffNothingPlays) {
  LaunchWith(PastTutorial(500, {}));
  Quenvo::SaveManager::saveContainer->settings.isSoundsOn = false;
  audio().played.clear();
  game().BuyStraight();
  SoundCues::Play(SoundCues::kWin);
  EXPECT_TRUE(audio().played.empty());
}

}  // namespace
