/*
 * Builds one flat JSON object from the engine, the canvas's static selection and the services that
 * are present. Controllers write into that same object last, so a key one of them shares with the
 * common fields replaces the earlier value. The sounds come from the recorder passed in, not from
 * the audio service, which supplies only the volume.
 */
#include "app/desktop/StateDump.h"

#include "canvas/ColoringBookCanvas.h"
#include "engine/AudioRecorder.h"
#include "engine/Controller.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/AudioService.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

nlohmann::json Sounds(const AudioRecorder& recorder) {
    nlohmann::json sounds = nlohmann::json::array();
    for (const PlayedClip& played : recorder.Played()) {
        sounds.push_back({{"clip", played.clip}, {"frame", played.frame}, {"loop", played.loop}, {"volume", played.volume}});
        // The key appears only on entries that are stops, so a reader must take its absence as
        // false.
        if (played.stop) sounds.back()["stop"] = true;
    }
    return sounds;
}

}  // namespace

nlohmann::json StateDump(Engine& engine, const AudioRecorder* sounds) {
    nlohmann::json state;
    state["scene"] = engine.ActiveSceneName();
    state["ID"] = ColoringBookCanvas::ID;
    state["maskTexIndex"] = ColoringBookCanvas::maskTexIndex;
    state["frame"] = engine.Clock().FrameCount();
    state["time"] = engine.Clock().Time();
    const Services& services = engine.GetServices();
    if (services.audio) state["volume"] = services.audio->Volume();
    if (services.log) state["log"] = services.log->Lines();
    if (services.preferences) state["pendingWrites"] = services.preferences->PendingKeys();
    if (sounds) state["sounds"] = Sounds(*sounds);
    // Hidden controllers report too: the main screen's list that is not shown is still a list.
    for (Controller* controller : engine.Controllers()) controller->WriteState(state);
    return state;
}

}  // namespace crayvelle
