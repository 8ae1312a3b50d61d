// A buy button the player cannot pay for shows it, and a tap that cannot buy
// (too few coins, or a full board) shakes the button and plays a soft sound,
// and leaves the save, on disk and in memory, as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/board/units_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_image.h"
#include "sdk/services/sound_manager.h"
#include "tests/app/game_fixture.h"
#include "ui/buy_button_look.h"
#include "ui/ui_style.h"

namespace {

// Keeps the names of the clips played.
class ClipLog final : public plat::AudioBackend {
 public:
  // A null clip is logged as "?", so the play still leaves an entry.
  void PlayOneShot(const plat::AudioClipPtr& clip, float) override { names.push_back(clip ? clip->name : "?"); }
  void SetMasterVolume(float v) override { master_ = v; }
  float MasterVolume() const override { return master_; }
  bool IsSilent() const override { return true; }
  std::vector<std::string> names;

 private:
  float master_ = 1.f;
};

// Read in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Six x values by three z values make 18 units, one for each tile of the board.
std::vector<glm::vec4> FullBoard() {
  std::vector<glm::vec4> units;
  for (int x = -2; x <= 3; ++x)
    for (int z = -1; z <= 1; ++z) units.push_back(Record(static_cast<float>(x), static_cast<float>(z), 0, EnumUnitType::Straight));
  return units;
}

// Tests call Listen once the game is up, which routes sound effects into log_; Refusals then
// counts the refusal clips among them.
class BuyRefusal : public GameTest {
 protected:
  Quenvo::BuyButtonLook& Look(EnumUnitType type) {
    const GameSceneHandles& h = game().handles();
    plat::Button* b = type == EnumUnitType::DiagLeft ? h.buttonBuyLeft : type == EnumUnitType::Straight ? h.buttonBuyStraight : h.buttonBuyRight;
    return *b->node().GetComponent<Quenvo::BuyButtonLook>();
  }
  // Needs a live sound manager, so it comes after the launch. Sounds played before this call are
  // not in the log.
  void Listen() {
    ASSERT_NE(Quenvo::SoundManager::Instance, nullptr);
    Quenvo::SoundManager::Instance->AuS_SoundsEffects = &log_;
  }
  void TearDown() override {
    // The manager holds a plain pointer to log_, which dies with the fixture, so it is detached
    // before the base teardown.
    if (Quenvo::SoundManager::Instance) Quenvo::SoundManager::Instance->AuS_SoundsEffects = nullptr;
    GameTest::TearDown();
  }
  int Refusals() const {
    int n = 0;
    for (const std::string& name : log_.names) n += name == "drop";  // the "Refuse" effect's clip
    return n;
  }
  ClipLog log_;
};

TEST_F(BuyRefusal, AnUnaffordableButtonIsGreyedWithItsPriceInRedUntilTheWalletHoldsThePrice) {
  // One coin short of the starting price of 50, the nearest case that must look unaffordable.
  LaunchWith(PastTutorial(49, {Record(0, 0, 0, EnumUnitType::Straight)}));
  game().Run(1.6);  // popped in
  for (EnumUnitType type : {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight}) {
    Quenvo::BuyButtonLook& look = Look(type);
    EXPECT_FALSE(look.affordableShown());
    EXPECT_EQ(look.face->color, Quenvo::UIStyle::kMuted);
    EXPECT_EQ(look.price->color, Quenvo::UIStyle::kDanger);
  }
  // The wallet is changed directly, with no purchase or event, so the look has to notice the new
  // amount by itself within a frame.
  saved().coins = 50;
  game().Frames(1);
  EXPECT_TRUE(Look(EnumUnitType::Straight).affordableShown());
  EXPECT_EQ(Look(EnumUnitType::Straight).face->color, Look(EnumUnitType::Straight).color);
  EXPECT_EQ(Look(EnumUnitType::Straight).price->color, Quenvo::UIStyle::kWhite);
}

struct RefusedCase {
  const char* name;
  std::int64_t coins;
  bool fullBoard;
};

// Each case gives the wallet and whether the board is full; the test body is the same for every
// reason to refuse.
class RefusedTap : public BuyRefusal, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTap, ShakesPlaysTheSoftSoundAndChangesNothingInTheSave) {
  const RefusedCase& c = GetParam();
  // The vector type is spelled out because both arms of the conditional must have one type, and a
  // bare brace list has none.
  LaunchWith(PastTutorial(c.coins, c.fullBoard ? FullBoard() : std::vector<glm::vec4>{Record(0, 0, 0, EnumUnitType::Straight)}));
  game().Run(1.6);
  Listen();
  const std::string path = Quenvo::SaveManager::SavePath();
  // Taken after the launch and the pop-in, so anything those wrote is already part of the text
  // compared at the end.
  const std::string before = FileText(path);
  const auto units = game().units();

  // True here means only that the tap was delivered; the refusal shows in the checks that follow.
  ASSERT_TRUE(game().Buy(EnumUnitType::DiagRight));  // the tap reaches the button
  EXPECT_EQ(Refusals(), 1);
  // Six frames land in the middle of the shake, when the button is off its upright angle.
  game().Frames(6);
  plat::Node& button = game().handles().buttonBuyRight->node();
  // The sine makes angles either side of zero compare alike: 359 degrees and -1 degree both give
  // about 0.017, where the raw angles would look far apart.
  const auto tilt = [&button] { return std::abs(std::sin(glm::radians(button.localEulerAngles().z))); };
  EXPECT_GT(tilt(), 0.01f) << "the button shakes";
  game().Run(1.0);
  EXPECT_NEAR(tilt(), 0.f, 1e-4f) << "and comes to rest square";

  EXPECT_EQ(game().coins(), c.coins);
  // The price must stay at 50 too, since a raised price would mean that part of a purchase went
  // through.
  EXPECT_EQ(game().price(EnumUnitType::DiagRight), 50);
  EXPECT_EQ(game().units(), units);
  EXPECT_EQ(FileText(path), before);
}

// 49 is one coin under the price and 0 is the empty wallet; 1000 coins with a full board leaves
// the lack of a tile as the only reason to refuse.
INSTANTIATE_TEST_SUITE_P(Taps, RefusedTap,
                         ::testing::Values(RefusedCase{"TooFewCoins", 49, false}, RefusedCase{"NoCoinsAtAll", 0, false},
                                           RefusedCase{"BoardFull", 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refused taps: with exactly 50 coins the same button buys, so the refusal
// clip must not be played.
TEST_F(BuyRefusal, APurchaseThatGoesThroughPlaysNoRefusal) {
  LaunchWith(PastTutorial(50, {Record(0, 0, 0, EnumUnitType::Straight)}));
  game().Run(1.6);
  Listen();
  ASSERT_TRUE(game().Buy(EnumUnitType::DiagRight));
  EXPECT_EQ(Refusals(), 0);
  EXPECT_EQ(game().coins(), 0);
  EXPECT_EQ(game().units().size(), 2u);
}

}  // namespace
