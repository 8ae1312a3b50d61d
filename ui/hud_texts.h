#pragma once
// Numbers of the localized texts the screens show (rows of assets/text/texts.csv).
namespace Quenvo {

struct HudTexts {
  static constexpr int kPlay = 1;
  static constexpr int kTapToPlay = 2;
  static constexpr int kSettings = 3;
  static constexpr int kSound = 4;
  static constexpr int kVibration = 5;
  static constexpr int kRateUs = 6;
  static constexpr int kMergeHint = 9;
  static constexpr int kEndButtonWin = 15;
  static constexpr int kEndButtonLose = 19;
  static constexpr int kEndTitleWin = 53;
  static constexpr int kEndTitleLose = 54;
  static constexpr int kWorldCaption = 74;  // one placeholder for the world number
  static constexpr int kRateQuestion = 80;
  static constexpr int kRateNow = 81;
  static constexpr int kRateLater = 82;
  static constexpr int kBuyHint = 83;
  static constexpr int kSwerveHint = 84;
  static constexpr int kHoldHint = 85;
  static constexpr int kSlideHint = 86;
  static constexpr int kDugShare = 87;    // the dig meter: one placeholder, the percent dug
  static constexpr int kDigSummary = 88;  // the end screen: {0} percent dug, {1} percent needed
  static constexpr int kBonusLevel = 89;
  static constexpr int kBossLevel = 90;
  // Every number above: a text table must hold each of them.
  static constexpr int kUsed[] = {kPlay,         kTapToPlay,    kSettings,     kSound,        kVibration,
                                  kRateUs,       kMergeHint,    kEndButtonWin, kEndButtonLose, kEndTitleWin,
                                  kEndTitleLose, kWorldCaption, kRateQuestion, kRateNow,      kRateLater,
                                  kBuyHint,      kSwerveHint,   kHoldHint,     kSlideHint,    kDugShare,
                                  kDigSummary,   kBonusLevel,   kBossLevel};
};

}  // namespace Quenvo
