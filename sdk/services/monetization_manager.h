#pragma once
// MonetizationManager: the entry points of an advertising back end. The game
// ships without one, so every call succeeds by doing nothing.

namespace Quenvo {

class MonetizationManager {
 public:
  static void Initialize() {}
  static void ShowInterstitialAd() {}
  static void ShowRewardedAd() {}
  static void ShowBannerAd(bool /*isActive*/) {}
};

}  // namespace Quenvo
