// The text table holds every text the screens show, in English first and in
// French, and the numbered texts the screens ask for by number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/app_info.h"
#include "sdk/localization/text_table.h"
#include "ui/hud_texts.h"

namespace {

using Quenvo::HudTexts;
using Quenvo::TextTable;

std::vector<std::vector<std::string>> Rows() {
  const auto asset = TextTable::Load(plat::JoinPath(BURROWERS_ASSETS_DIR, TextTable::kAssetPath));
  std::vector<std::vector<std::string>> rows;
  for (const std::string& row : TextTable::SplitRows(asset.text, '\n'))
    if (!row.empty()) rows.push_back(TextTable::SplitCells(row, ','));
  return rows;
}

TEST(TextTable, EnglishFirstThenFrench) {
  const auto rows = Rows();
  ASSERT_FALSE(rows.empty());
  ASSERT_GE(rows[0].size(), 3u);
  EXPECT_EQ(rows[0][1], "English");
  EXPECT_EQ(rows[0][2], "French");
}

TEST(TextTable, EveryTextTheScreensAskForIsThereInBothLanguages) {
  const auto rows = Rows();
  const int ids[] = {HudTexts::kPlay,          HudTexts::kTapToPlay,    HudTexts::kSettings,     HudTexts::kSound,
                     HudTexts::kVibration,     HudTexts::kRateUs,       HudTexts::kMergeHint,    HudTexts::kEndButtonWin,
                     HudTexts::kEndButtonLose, HudTexts::kEndTitleWin,  HudTexts::kEndTitleLose, HudTexts::kWorldCaption,
                     HudTexts::kRateQuestion,  HudTexts::kRateNow,      HudTexts::kRateLater,    HudTexts::kBuyHint,
                     HudTexts::kDugShare,      HudTexts::kDigSummary,   HudTexts::kBonusLevel,   HudTexts::kBossLevel};
  for (int id : ids) {
    SCOPED_TRACE(id);
    ASSERT_LT(static_cast<std::size_t>(id), rows.size());
    const auto& row = rows[static_cast<std::size_t>(id)];
    ASSERT_GE(row.size(), 3u);
    EXPECT_FALSE(row[1].empty());
    EXPECT_FALSE(row[2].empty());
  }
  // The world caption carries the world number.
  EXPECT_NE(rows[HudTexts::kWorldCaption][1].find("{0}"), std::string::npos);
  EXPECT_NE(rows[HudTexts::kWorldCaption][2].find("{0}"), std::string::npos);
  // The dig meter's and the end screen's shares carry their figures, in both languages.
  for (std::size_t column : {1u, 2u}) {
    EXPECT_NE(rows[HudTexts::kDugShare][column].find("{0}"), std::string::npos);
    EXPECT_NE(rows[HudTexts::kDigSummary][column].find("{0}"), std::string::npos);
    EXPECT_NE(rows[HudTexts::kDigSummary][column].find("{1}"), std::string::npos);
  }
  // The end screen's four numbered texts.
  EXPECT_EQ(rows[15][0], "END_BUTTON_WIN");
  EXPECT_EQ(rows[19][0], "END_BUTTON_LOSE");
  EXPECT_EQ(rows[53][0], "END_TITLE_WIN");
  EXPECT_EQ(rows[54][0], "END_TITLE_LOSE");
}

}  // namespace
