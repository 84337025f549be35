#pragma once
#include <functional>
#include <string>

namespace crayvelle {

// Interstitials and rewarded videos.
class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;
    virtual void Initialize() = 0;
    virtual void ShowInterstitial() = 0;
    // The listener gets whether the video was watched to its end, on the main thread.
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool completed)> onClosed) = 0;
};

}  // namespace crayvelle
