#pragma once
// Numbers of the localized texts the screens show (rows of assets/text/texts.csv).
namespace Quenvo {

struct HudTexts {
  static constexpr int kEndButtonWin = 15;
  static constexpr int kEndButtonLose = 19;
  static constexpr int kEndTitleWin = 53;
  static constexpr int kEndTitleLose = 54;
  static constexpr int kWorldCaption = 74;  // one placeholder for the world number
};

}  // namespace Quenvo
