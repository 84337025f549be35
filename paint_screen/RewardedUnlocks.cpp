/*
 * Opens sticker sets 1 to 7, at once when unlocked and after a rewarded video when not. The
 * numbered show methods meet in ShowRewardedVideo, and the video's result comes back through the
 * matching CompleteMethod to CompleteRewarded, which opens the panel, hides the lock overlay and
 * stores the unlock. Items count from 1 while the panel, overlay and method lists count from 0,
 * hence the item - 1 throughout.
 */
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "paint_screen/ColoringBookManager.h"
#include "platform/AdvertisingService.h"
#include "engine/ControllerHost.h"
#include "engine/HandlerRegistry.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "engine/SceneObject.h"
#include "support/StickerSetsSetting.h"

namespace crayvelle {

namespace {

// Item 3 is stored under "ad3". The check and the unlock both build their key here, so they cannot
// drift apart; a changed prefix would lock sets already earned.
std::string AdKey(int item) { return "ad" + std::to_string(item); }

// The network's name comes from outside; one log line must stay one line.
std::string Printable(std::string text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // count as less than 0x20 and become '?'. With it, just control characters such as a newline
    // are replaced.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

using CompleteMethod = void (ColoringBookManager::*)(bool, const std::string&);

}  // namespace

void ColoringBookManager::showinters() {
    if (AdvertisingService* ads = host->GetServices().advertising) ads->ShowInterstitial();
}

// The handlers are registered without an argument, so each item number is fixed in a method of its
// own.
void ColoringBookManager::showRewardedVideo1() { ShowRewardedVideo(1); }
void ColoringBookManager::showRewardedVideo2() { ShowRewardedVideo(2); }
void ColoringBookManager::showRewardedVideo3() { ShowRewardedVideo(3); }
void ColoringBookManager::showRewardedVideo4() { ShowRewardedVideo(4); }
void ColoringBookManager::showRewardedVideo5() { ShowRewardedVideo(5); }
void ColoringBookManager::showRewardedVideo6() { ShowRewardedVideo(6); }
void ColoringBookManager::showRewardedVideo7() { ShowRewardedVideo(7); }

void ColoringBookManager::CompleteMethod1(bool completed, const std::string& advertiser) {
    CompleteRewarded(1, completed, advertiser);
}
void ColoringBookManager::CompleteMethod2(bool completed, const std::string& advertiser) {
    CompleteRewarded(2, completed, advertiser);
}
void ColoringBookManager::CompleteMethod3(bool completed, const std::string& advertiser) {
    CompleteRewarded(3, completed, advertiser);
}
void ColoringBookManager::CompleteMethod4(bool completed, const std::string& advertiser) {
    CompleteRewarded(4, completed, advertiser);
}
void ColoringBookManager::CompleteMethod5(bool completed, const std::string& advertiser) {
    CompleteRewarded(5, completed, advertiser);
}
void ColoringBookManager::CompleteMethod6(bool completed, const std::string& advertiser) {
    CompleteRewarded(6, completed, advertiser);
}
void ColoringBookManager::CompleteMethod7(bool completed, const std::string& advertiser) {
    CompleteRewarded(7, completed, advertiser);
}

bool ColoringBookManager::StickerSetUnlocked(int item) const {
    // StickerSetsOpen overrides the single keys. Otherwise the item's key must hold exactly 1, and
    // a missing key reads as 0, which means locked.
    return StickerSetsOpen(*canvas.preferences) || canvas.preferences->GetInt(AdKey(item), 0) == 1;
}

// An unlocked item opens its panel at once; a locked one offers a video and waits for it.
void ColoringBookManager::ShowRewardedVideo(int item) {
    if (StickerSetUnlocked(item)) {
        OpenStickerSet(item);
        return;
    }
    AdvertisingService* ads = host->GetServices().advertising;
    // Without an advertising service a locked item stays locked and nothing opens.
    if (!ads) return;
    static constexpr std::array<CompleteMethod, 7> kCompleteMethods{
        &ColoringBookManager::CompleteMethod1, &ColoringBookManager::CompleteMethod2,
        &ColoringBookManager::CompleteMethod3, &ColoringBookManager::CompleteMethod4,
        &ColoringBookManager::CompleteMethod5, &ColoringBookManager::CompleteMethod6,
        &ColoringBookManager::CompleteMethod7};
    // The video may close after this screen is gone; then nobody is left to unlock anything.
    std::weak_ptr<const bool> screenOpen = alive;
    // The index is not checked, so item must be 1 to 7, as the numbered methods pass it; item 7
    // takes entry 6.
    CompleteMethod method = kCompleteMethods[item - 1];
    ads->ShowRewarded([this, screenOpen, method](bool completed, const std::string& advertiser) {
        // The weak pointer does not keep the screen alive, and this is used only after the test,
        // because it would dangle once the manager is gone.
        if (!screenOpen.expired()) (this->*method)(completed, advertiser);
    });
}

void ColoringBookManager::CompleteRewarded(int item, bool completed, const std::string& advertiser) {
    // Written before the test below, so a video closed early is logged too.
    if (canvas.log)
        canvas.log->Write("Closed rewarded from: " + Printable(advertiser) + " -> Completed " +
                   (completed ? "True" : "False"));
    if (!completed) return;
    OpenStickerSet(item);
    // The overlay list may be shorter than the item number; the unlock is stored all the same.
    if (item - 1 < static_cast<int>(ad.size())) ad[item - 1]->SetShown(false);
    canvas.preferences->SetInt(AdKey(item), 1);
}

void ColoringBookManager::OpenStickerSet(int item) {
    // Switches to the sticker tool and selects the last sticker again, so the tool is ready even
    // if nothing is picked from the panel. A missing panel skips just the showing.
    OnStickerButtonClicked();
    if (item - 1 < static_cast<int>(pnls.size())) pnls[item - 1]->SetShown(true);
}

void ColoringBookManager::RegisterRewardHandlers(HandlerRegistry& registry) {
    using M = ColoringBookManager;
    registry.Add("showinters", this, &M::showinters);
    registry.Add("showRewardedVideo1", this, &M::showRewardedVideo1);
    registry.Add("showRewardedVideo2", this, &M::showRewardedVideo2);
    registry.Add("showRewardedVideo3", this, &M::showRewardedVideo3);
    registry.Add("showRewardedVideo4", this, &M::showRewardedVideo4);
    registry.Add("showRewardedVideo5", this, &M::showRewardedVideo5);
    registry.Add("showRewardedVideo6", this, &M::showRewardedVideo6);
    registry.Add("showRewardedVideo7", this, &M::showRewardedVideo7);
}

void ColoringBookManager::WriteRewardState(nlohmann::json& state) const {
    nlohmann::json unlocked = nlohmann::json::array();
    // Uses the same test as the buttons, so the open-all setting lists all seven; with only "ad2"
    // and "ad5" at 1 the result is [2, 5].
    for (int item = 1; item <= 7; ++item)
        if (StickerSetUnlocked(item)) unlocked.push_back(item);
    state["unlockedStickerSets"] = unlocked;
    nlohmann::json overlays = nlohmann::json::array();
    // Kept in the order of the list, so the first entry belongs to item 1. It reports what is
    // shown, which can differ from what is unlocked.
    for (const SceneObject* overlay : ad) overlays.push_back(overlay->Shown());
    state["lockOverlaysShown"] = overlays;
}

}  // namespace crayvelle
