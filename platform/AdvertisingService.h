#pragma once
#include <functional>
#include <string>

namespace crayvelle {

// Interstitials and rewarded videos.
class AdvertisingService {
public:
    // Called once when a rewarded video closes: whether it was watched to its end, and the
    // network that served it.
    using RewardedListener = std::function<void(bool completed, const std::string& advertiser)>;

    virtual ~AdvertisingService() = default;
    virtual void Initialize() = 0;
    virtual void ShowInterstitial() = 0;
    // The listener runs on the main thread; without a video to show it is never called.
    virtual void ShowRewarded(RewardedListener onClosed) = 0;
};

}  // namespace crayvelle
