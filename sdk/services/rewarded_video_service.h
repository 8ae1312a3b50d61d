/*
 * Publishes the steps of a rewarded video as events, so that callers can be written against the
 * usual sequence. ShowRewardedVideo stores the placement and raises clicked, opened, started,
 * showing true, rewarded, closed and showing false, in that order, within the one call.
 */
#pragma once
// RewardedVideoService: a rewarded-video service that grants the reward at
// once, without showing an ad. Every event of a "video" is delivered before
// ShowRewardedVideo returns.
#include <string>

#include "platform/core/event.h"

namespace Quenvo {

class RewardedVideoService {
 public:
  // Empty until the first show, and kept after the video closes. The reference is to the member
  // itself, so a later show changes what it reads.
  const std::string& CurrentRewardedVideoAdPlacement() const { return currentPlacement_; }

  plat::Event<const std::string&> OnRewardedVideoAdSuggested{"RewardedVideoService.OnRewardedVideoAdSuggested"};
  plat::Event<const std::string&> OnRewardedVideoAdStarted{"RewardedVideoService.OnRewardedVideoAdStarted"};
  plat::Event<const std::string&> OnRewardedVideoAdOpened{"RewardedVideoService.OnRewardedVideoAdOpened"};
  plat::Event<const std::string&> OnRewardedVideoAdClicked{"RewardedVideoService.OnRewardedVideoAdClicked"};
  // (reward name, amount, placement name)
  plat::Event<const std::string&, int, const std::string&> OnRewardedVideoAdRewarded{"RewardedVideoService.OnRewardedVideoAdRewarded"};
  // Raised after the reward, so a handler here can count on the reward event having gone out.
  plat::Event<const std::string&> OnRewardedVideoAdClosed{"RewardedVideoService.OnRewardedVideoAdClosed"};
  plat::Event<const std::string&> OnRewardedVideoAdShowFailed{"RewardedVideoService.OnRewardedVideoAdShowFailed"};
  plat::Event<bool> OnRewardedVideoAdShowingChanged{"RewardedVideoService.OnRewardedVideoAdShowingChanged"};
  plat::Event<bool> OnRewardedVideoAvailabilityChanged{"RewardedVideoService.OnRewardedVideoAvailabilityChanged"};

  bool IsRewardedVideoAdAvailable() const { return true; }
  bool IsRewardedVideoAdShowing() const { return false; }
  void InformAdVideoSuggested(const std::string& placement) { OnRewardedVideoAdSuggested.Raise(placement); }
  // Returns true once the events are out; the reward has amount 1 and the placement as its name.
  bool ShowRewardedVideo(const std::string& placement);

 private:
  std::string currentPlacement_;
};

}  // namespace Quenvo
