// A won level sets off the fireworks over the board; a lost one does not, and
// the reset clears them.
#include <gtest/gtest.h>

#include "app/content/win_celebration.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "tests/app/game_fixture.h"

namespace {

class WinCelebrationTest : public GameTest {
 protected:
  // Adds up the live particles of all bursts, so zero means that not one of them is still showing
  // anything.
  int Sparks() {
    int n = 0;
    for (plat::ParticleSystem* p : celebration().bursts) n += p->particleCount();
    return n;
  }
  WinCelebration& celebration() {
    return *game().engine().scene().FindNode("Content")->GetComponent<WinCelebration>();
  }
};

TEST_F(WinCelebrationTest, AWinSetsOffTheFireworksAndTheResetClearsThem) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, EnumUnitType::Straight)}));
  ASSERT_EQ(celebration().bursts.size(), 3u);
  // The lost run comes first, while no win has yet lit anything, so a spark counted after it could
  // only come from the loss.
  Decide(false);
  ASSERT_TRUE(game().Start());
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  game().Run(1.0);
  EXPECT_EQ(Sparks(), 0) << "nothing to celebrate";
  ASSERT_TRUE(game().Collect());
  // Collecting leads back to the board, and these frames let that settle before the next start.
  game().Frames(40);
  Decide(true);
  ASSERT_TRUE(game().Start());
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  game().Run(1.0);
  // More than 60 sparks over three bursts, an average above 20 each, one second after the end.
  EXPECT_GT(Sparks(), 60);
  ASSERT_TRUE(game().Collect());
  game().Frames(60);
  EXPECT_EQ(Sparks(), 0);
}

}  // namespace
