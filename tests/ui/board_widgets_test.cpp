// The board's controls on the start screen: handed to the board, and the
// lesson overlays' "fade" played by their animators.
#include <gtest/gtest.h>

#include "platform/gui/canvas_group.h"
#include "platform/render/animator.h"
#include "tests/ui/screens_fixture.h"
#include "ui/start_screen.h"

namespace {

// The fixture adds nothing of its own. Each test calls Boot first, because screens.board is read
// only once the screens exist.
class BoardWidgetsTest : public uitest::ScreensTest {};

TEST_F(BoardWidgetsTest, TheBoardGetsEveryControlAndLabel) {
  Boot();
  // Copies the widgets' nodes into the board's pointers. The checks below compare addresses, so a
  // different node with the same name or text would fail.
  Quenvo::WireBoard(screens, *board);
  const Quenvo::BoardWidgets& w = screens.board;
  EXPECT_EQ(board->buttonStart, &w.buttonStart->node());
  EXPECT_EQ(board->buttonBuyLeft, &w.buttonBuyLeft->node());
  EXPECT_EQ(board->buttonBuyStraight, &w.buttonBuyStraight->node());
  EXPECT_EQ(board->buttonBuyRight, &w.buttonBuyRight->node());
  EXPECT_EQ(board->_textDiagLeft, &w.priceLeft->node());
  EXPECT_EQ(board->_textStraight, &w.priceStraight->node());
  EXPECT_EQ(board->_textDiagRight, &w.priceRight->node());
  EXPECT_EQ(board->textLevel, &w.levelLabel->node());
  for (plat::Node* n : {board->blackScreen1, board->blackScreen2, board->blackScreen3, board->tutoTapStart,
                        board->tutoTapBuyDiagRight, board->tutoTapBuyStraight, board->tutoMerge}) {
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->IsChildOf(screens.start->parentGO)) << n->name();
  }
  // The price labels are the buttons' own.
  EXPECT_TRUE(w.priceRight->node().IsChildOf(&w.buttonBuyRight->node()));
}

TEST_F(BoardWidgetsTest, AnOverlayFadesOutOnItsTriggerAndComesBackOpaque) {
  Boot();
  plat::Node& overlay = *screens.board.blackScreen2;
  auto* group = overlay.GetComponent<plat::CanvasGroup>();
  overlay.SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  overlay.GetComponent<plat::Animator>()->SetTrigger("fade");
  // Half the alpha gone after 0.2 s fits an even fade of about 0.4 s. One 60 Hz frame then moves
  // alpha by about 0.04, so the 0.06 tolerance forgives a single frame of slip.
  Run(0.2);
  EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
  // 0.45 s in total is past the end of the fade, so alpha must be exactly zero.
  Run(0.25);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  // Switching the node off and on is the whole reset; no second trigger is set. The frame after it
  // lets the animator write alpha again.
  overlay.SetActive(false);
  overlay.SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

}  // namespace
