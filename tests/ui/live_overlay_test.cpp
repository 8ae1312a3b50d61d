// The live-stream overlay: likes, chat lines in list order, bursts on a win,
// and chatter while a run lasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/render/particle_system.h"
#include "tests/ui/screens_fixture.h"
#include "ui/comment.h"
#include "ui/tik_tok_ui_gestion.h"

namespace {

using Quenvo::CommentType;
using Quenvo::TikTokUIGestion;

// Checks the live-stream overlay by calling its spawn and like methods directly or by ending
// games, then reading its list of lines, its texts and its particle systems. SetUp switches the
// overlay on before a test calls Boot, and tests change further settings in that same gap. Pauses
// between lines are random, so timed tests rely on the shortest and longest pause rather than on
// exact moments. Said reads a line by its place in the list and needs that line to exist.
class LiveOverlayTest : public uitest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    gameSettings->showTikTokUI = true;
  }
  TikTokUIGestion& live() { return *screens.liveOverlay; }
  std::string Said(std::size_t i) { return Text(live().comments[i]->GetComponent<Quenvo::Comment>()->contentText); }
};

TEST_F(LiveOverlayTest, LikesReadInThousandsAboveTenThousand) {
  Boot();
  EXPECT_EQ(Text(live().likeText), "30");
  const struct {
    int likes;
    const char* text;
  } cases[] = {{0, "0"}, {9999, "9999"}, {10000, "10000"}, {10001, "10K"}, {25999, "25K"}, {1234567, "1234K"}};
  // The short form starts strictly above 10000 and cuts the remainder instead of rounding, so
  // 25999 reads 25K. There is no form for millions: 1234567 reads 1234K.
  for (const auto& c : cases) {
    live().nbLikes = c.likes;
    live().ShowLikes();
    EXPECT_EQ(Text(live().likeText), c.text) << c.likes;
  }
}

TEST_F(LiveOverlayTest, TextsComeInListOrderAndStartOverAndOlderLinesMoveUp) {
  Boot();
  live().messageContentTalk = {"first", "second"};
  for (int i = 0; i < 3; ++i) live().SpawnAComment(CommentType::Neutral);
  ASSERT_EQ(live().comments.size(), 3u);
  EXPECT_EQ(Said(0), "first");
  EXPECT_EQ(Said(1), "second");
  EXPECT_EQ(Said(2), "first");
  const float y0 = live().comments[0]->GetComponent<plat::RectTransform>()->anchoredPosition().y;
  const float y2 = live().comments[2]->GetComponent<plat::RectTransform>()->anchoredPosition().y;
  // Two lines came after the first, and each shifted it by -140, so it stands at -280 from the
  // newest.
  EXPECT_FLOAT_EQ(y0 - y2, 2.f * -140.f);
  EXPECT_EQ(live().indexTalk, 1);  // reset to 0 before the third line, then moved on
  // Kinds keep their own place in their own lists.
  live().messageContentBad = {"oof"};
  live().SpawnAComment(CommentType::Bad);
  EXPECT_EQ(Said(3), "oof");
  live().SpawnAComment(CommentType::Neutral);
  // The bad line in between did not advance the neutral list, which goes on with its second text.
  EXPECT_EQ(Said(4), "second");
}

TEST_F(LiveOverlayTest, BurstsSpawnTheirCountOnePauseApart) {
  const struct {
    CommentType type;
    int timesBad;
    std::size_t lines;
    bool laugh;
  } cases[] = {{CommentType::Good, 3, 6, false}, {CommentType::Bad, 3, 3, true}, {CommentType::Neutral, 3, 3, false},
               {CommentType::Bad, 0, 0, true}, {CommentType::Bad, -2, 0, true}};
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.timesBad);
    // Destroys the last row's lines and then empties the list, which would otherwise keep pointers
    // to dead nodes and spoil the counts below.
    for (plat::Node* line : live().comments) scene().DestroyImmediate(line);
    live().comments.clear();
    // Stopped so that a laugh left over from an earlier row cannot pass for this one's. A bad
    // burst laughs even when its count is zero or negative and no line appears.
    live().laughParticles->Stop(true, true);
    live().timesBadComment = c.timesBad;
    live().SpawnComments(c.type);
    EXPECT_EQ(live().comments.size(), std::min<std::size_t>(c.lines, 1));  // the first line at once
    EXPECT_EQ(live().laughParticles->isPlaying(), c.laugh);
    Run(0.9);  // pauses last 1.0 to 1.5 s
    EXPECT_EQ(live().comments.size(), std::min<std::size_t>(c.lines, 1));
    // Long enough for the largest burst: six lines have five pauses of at most 1.5 s, 7.5 s in
    // all. The next row therefore starts with no burst still running.
    Run(8.0);
    EXPECT_EQ(live().comments.size(), c.lines);
  }
}

TEST_F(LiveOverlayTest, OnlyTheFirstWinRecoloursTheHeartAndEveryWinAddsLikes) {
  live().playCommentAndLikeOnVictory = true;
  Boot();
  EndGame(true);
  EXPECT_EQ(live().heart->color, live().setHeartColor);
  EXPECT_TRUE(live().perfectDone);
  EXPECT_TRUE(live().bigHeart->isPlaying());
  EXPECT_TRUE(live().heartStream->isPlaying());
  Run(1.2);
  const int added = live().nbLikes - 30;
  // 166 a frame at 60 frames a second: the fraction is dropped every frame.
  EXPECT_EQ(added % 166, 0);
  // Sixty frames of 166 make 9960, and the upper bound leaves room for one more frame.
  EXPECT_GE(added, 9960);
  EXPECT_LE(added, 9960 + 166);

  // A colour of its own and stopped particles make a second recolouring or a second big heart
  // visible. The heart stream, in contrast, has to start again.
  live().heart->color = glm::vec4(0.f, 0.f, 1.f, 1.f);
  live().bigHeart->Stop(true, true);
  live().heartStream->Stop(true, true);
  EndGame(true);
  EXPECT_EQ(live().heart->color, glm::vec4(0.f, 0.f, 1.f, 1.f));
  EXPECT_FALSE(live().bigHeart->isPlaying());
  EXPECT_TRUE(live().heartStream->isPlaying());
  Run(1.2);
  EXPECT_GT(live().nbLikes - 30, added);
}

TEST_F(LiveOverlayTest, AWinWithoutTheBurstSpawnsNothingAndEndsTheChatter) {
  gameSettings->neutralCommentInContinue = true;
  Boot();
  StartGame();
  Run(14.0);  // pauses of 1 to 6 s
  const std::size_t chatted = live().comments.size();
  // Even with the longest pauses, two of 6 s fit into 14 s, so two lines are certain.
  EXPECT_GE(chatted, 2u);
  EndGame(true);
  // The same span again would bring at least two more lines if the chatter had outlived the run.
  Run(14.0);
  EXPECT_EQ(live().comments.size(), chatted);
  EXPECT_FALSE(live().perfectDone);
}

TEST_F(LiveOverlayTest, ASwitchedOffOverlayStaysHiddenAndSilent) {
  gameSettings->showTikTokUI = false;
  Boot();
  EXPECT_FALSE(live().node().activeSelf());
  // Called directly, past any game event, to show that the spawning itself respects the setting.
  live().SpawnComments(CommentType::Good);
  EXPECT_TRUE(live().comments.empty());
}

TEST_F(LiveOverlayTest, LinesThatScrolledOutOfSightAreLetGo) {
  Boot();
  for (int i = 0; i < 20; ++i) live().SpawnAComment(CommentType::Neutral);
  Frames(1);
  EXPECT_EQ(live().comments.size(), TikTokUIGestion::kMaxComments);
  // The nodes are counted as well as the list, since dropping a line from the list alone would
  // leave its node under the parent.
  EXPECT_EQ(live().spawnPlace->childCount(), TikTokUIGestion::kMaxComments);
}

}  // namespace
