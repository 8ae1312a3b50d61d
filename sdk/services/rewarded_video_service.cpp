#include "sdk/services/rewarded_video_service.h"

namespace Quenvo {

bool RewardedVideoService::ShowRewardedVideo(const std::string& placement) {
  currentPlacement_ = placement;
  // Handlers may change the stored placement; each event carries the one asked for.
  const std::string p = placement;
  OnRewardedVideoAdClicked.Raise(p);
  OnRewardedVideoAdOpened.Raise(p);
  OnRewardedVideoAdStarted.Raise(p);
  OnRewardedVideoAdShowingChanged.Raise(true);
  OnRewardedVideoAdRewarded.Raise(p, 1, p);
  OnRewardedVideoAdClosed.Raise(p);
  OnRewardedVideoAdShowingChanged.Raise(false);
  return true;
}

}  // namespace Quenvo
