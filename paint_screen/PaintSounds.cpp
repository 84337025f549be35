// The painting screen's own sounds: a short one when a press starts a stroke, a stamp or a
// fill, and a soft loop while a brush moves.
#include <string>

#include "engine/ConfigReader.h"
#include "paint_screen/ColoringBookManager.h"
#include "platform/IndexOf.h"
#include "sound/MusicController.h"

namespace crayvelle {

namespace {

// The clip of each press sound, in the order of PressSound.
AudioClipPtr MusicController::*PressSoundClip(PressSound sound) {
    // Pointers to members, not clips, so the clip is taken from whichever controller is in use
    // when the sound plays. The enum's value is the index, so a new PressSound needs its entry
    // here or the lookup runs past the end.
    static AudioClipPtr MusicController::*const clips[] = {&MusicController::strokeSound, &MusicController::stampSound,
                                                           &MusicController::mirrorSound};
    return clips[static_cast<int>(sound)];
}

void PlayOnUse(const AudioClipPtr& clip) {
    // With no controller in use, nothing is played.
    if (MusicController::USE) MusicController::USE->PlayEffect(clip);
}

// One call: {"set": 1, "sticker": 7, "sound": "sounds/call_lion.wav"}.
void ReadStickerCall(ColoringBookManager& m, ConfigReader& call) {
    const int set = call.RequiredInt("set");
    // The set has to be checked before the sticker, because the next check indexes stickerSets
    // with it.
    if (!IsIndexOf(m.stickerSets, set)) call.Fail("set", "must be 0 to 7, got " + std::to_string(set));
    const int sticker = call.RequiredInt("sticker");
    if (!IsIndexOf(m.stickerSets[set], sticker))
        call.Fail("sticker", "set " + std::to_string(set) + " has no sticker " + std::to_string(sticker) + " (it has " +
                                 std::to_string(m.stickerSets[set].size()) + ")");
    // A later call for the same set and sticker replaces the earlier one.
    m.stickerCalls[{set, sticker}] = call.Clip("sound");
    call.RejectUnknownFields();
}

}  // namespace

void ColoringBookManager::ReadSounds(ConfigReader& config) {
    if (config.Has("toolSoundFolder")) {
        const std::string folder = config.String("toolSoundFolder", "") + "/";
        // A mode whose facts name no moveSound is skipped and its entry in moveSounds stays unset.
        for (int mode = 0; mode < kDrawModeCount; ++mode)
            if (const char* name = FactsOf(static_cast<DrawMode>(mode)).moveSound)
                moveSounds[mode] = config.ClipFor("toolSoundFolder", folder + name + ".wav");
        eraserMoveSound = config.ClipFor("toolSoundFolder", folder + kEraserMoveSound + ".wav");
    }
    if (config.Has("stampSounds")) stampSounds = config.Clips("stampSounds");
    if (config.Has("stampSounds") && stampSounds.size() != stickerSets.size())
        config.Fail("stampSounds", "needs one sound per sticker set: " + std::to_string(stampSounds.size()) +
                                       " for " + std::to_string(stickerSets.size()));
    // Leaves early for a screen without calls, so reading of further sounds belongs above this
    // line.
    if (!config.Has("stickerCalls")) return;
    const nlohmann::json& calls = config.Raw("stickerCalls");
    if (!calls.is_array()) config.Fail("stickerCalls", "expected a list of objects");
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Each entry gets a reader of its own, whose location text includes the index: trouble in
        // the third call is reported at "stickerCalls"[2].
        ConfigReader call(calls[i], config.Where() + ": field \"stickerCalls\"[" + std::to_string(i) + "]",
                          config.Build());
        ReadStickerCall(*this, call);
    }
}

// A press on the canvas starts a fill, a stamp or a stroke, each with its own short sound.
void ColoringBookManager::PlayPressSound() const {
    // The bucket is tested first, so a fill sounds like a fill whatever the tool. A stamp with no
    // sticker sound of its own falls through to the general clip for its press sound.
    const ToolFacts& facts = FactsOf(canvas.drawMode);
    if (canvas.paintBucketMode && facts.bucketCanAct)
        MusicController::PlayEffectOfUse(&MusicController::fillSound);
    else if (facts.sound == PressSound::Stamp && StickerSound())
        PlayOnUse(StickerSound());
    else
        MusicController::PlayEffectOfUse(PressSoundClip(facts.sound));
}

AudioClipPtr ColoringBookManager::MoveSound() const {
    const ToolFacts& facts = FactsOf(canvas.drawMode);
    // The same test as in PlayPressSound, so a press that sounds as a fill has no moving loop.
    if (canvas.paintBucketMode && facts.bucketCanAct) return nullptr;
    // Erasing takes precedence over the draw mode, whose own loop is then not used.
    return Erasing() ? eraserMoveSound : moveSounds[static_cast<int>(canvas.drawMode)];
}

AudioClipPtr ColoringBookManager::StickerSound() const {
    // A sticker's own call wins over its set's sound. With a call only for set 1, sticker 7, that
    // sticker plays it and sticker 6 gets stampSounds[1].
    const auto call = stickerCalls.find({selectedStickerSet, selectedSticker});
    if (call != stickerCalls.end()) return call->second;
    // stampSounds is empty when the screen file leaves it out, so the index test fails and null is
    // returned.
    return IsIndexOf(stampSounds, selectedStickerSet) ? stampSounds[selectedStickerSet] : nullptr;
}

}  // namespace crayvelle
