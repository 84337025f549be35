#pragma once
#include <optional>
#include <string>

#include "platform/AdvertisingService.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace crayvelle {

// What every rewarded video of a desktop run does: watched to its end, closed early, or there
// is none to show (then the listener is never called).
enum class RewardedMode { Complete, Skip, None };

// "complete", "skip", "none"; nothing for any other text.
std::optional<RewardedMode> ParseRewardedMode(const std::string& text);

// Advertising without a network: interstitials are counted in the log, and a rewarded video
// closes at once, its listener delivered through the main-thread queue at the next frame.
class DesktopAdvertising : public AdvertisingService {
public:
    static constexpr const char* advertiser = "Desktop";

    DesktopAdvertising(RewardedMode mode, MainThreadQueue& mainThread, Log& log);

    void Initialize() override;
    void ShowInterstitial() override;
    void ShowRewarded(RewardedListener onClosed) override;

private:
    RewardedMode mode;
    MainThreadQueue& mainThread;
    Log& log;
    int interstitials = 0;
};

}  // namespace crayvelle
