/*
 * Answers advertising calls from a mode fixed at construction, with log lines in place of ads; the
 * outcome of a rewarded video is settled during the call, but its listener hears of it through the
 * main-thread queue.
 */
#include "backends/desktop/DesktopAdvertising.h"

#include <map>

namespace crayvelle {

std::optional<RewardedMode> ParseRewardedMode(const std::string& text) {
    static const std::map<std::string, RewardedMode> modes{
        {"complete", RewardedMode::Complete}, {"skip", RewardedMode::Skip}, {"none", RewardedMode::None}};
    auto found = modes.find(text);
    if (found == modes.end()) return std::nullopt;
    return found->second;
}

DesktopAdvertising::DesktopAdvertising(RewardedMode mode_, MainThreadQueue& mainThread_, Log& log_)
    : mode(mode_), mainThread(mainThread_), log(log_) {}

void DesktopAdvertising::Initialize() { log.Write("Ads: initialised"); }

// Counted up before the text is built, so the first line says 1.
void DesktopAdvertising::ShowInterstitial() { log.Write("Ads: interstitial " + std::to_string(++interstitials)); }

void DesktopAdvertising::ShowRewarded(RewardedListener onClosed) {
    if (mode == RewardedMode::None) {
        log.Write("Ads: no rewarded video to show");
        return;
    }
    const bool completed = mode == RewardedMode::Complete;
    log.Write(completed ? "Ads: rewarded video watched to its end" : "Ads: rewarded video closed early");
    // Posted, not called here, so the listener does not run inside ShowRewarded. The closure owns
    // the listener and the outcome and does not refer back to this object.
    mainThread.Post([onClosed = std::move(onClosed), completed] { onClosed(completed, advertiser); });
}

}  // namespace crayvelle
