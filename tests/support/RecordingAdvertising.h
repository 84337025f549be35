#pragma once
// The advertising service as the screens see it: counts what they asked for, and holds each
// rewarded video's listener until the test closes the video.
#include <vector>

#include "platform/AdvertisingService.h"

namespace crayvelle::test {

class RecordingAdvertising : public AdvertisingService {
public:
    void Initialize() override { ++initializations; }
    void ShowInterstitial() override { ++interstitials; }
    void ShowRewarded(RewardedListener onClosed) override { listeners.push_back(std::move(onClosed)); }

    int initializations = 0;
    int interstitials = 0;
    std::vector<RewardedListener> listeners;
};

}  // namespace crayvelle::test
