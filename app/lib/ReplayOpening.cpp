/*
 * Opens a picture's replay in steps: check its log, leave a request, load the painting screen at
 * once and look up its controller.
 */
#include "app/lib/ReplayOpening.h"

#include "canvas/ReplayRequest.h"
#include "canvas/ReplayableLog.h"
#include "engine/Engine.h"
#include "paint_screen/ColoringBookManager.h"

namespace crayvelle {

const ColoringBookManager* OpenReplay(Engine& engine, const std::string& key, bool sounds) {
    const Services& services = engine.GetServices();
    const std::optional<PaintLog> log = ReplayableLog(*services.preferences, services.log, key);
    if (!log) return nullptr;
    // Left before the load, because the replay is looked for as soon as the screen is up.
    RequestReplay(key, FirstVisit(*log)->maskTexIndex, "MainScene", sounds);
    engine.LoadScene("PaintScene");
    // Applied now, not at a later frame, so the controller looked up next is the new screen's.
    engine.ApplyPendingLoad();
    const ColoringBookManager* painting = PaintingScreen(engine);
    return painting && painting->replay ? painting : nullptr;
}

const ColoringBookManager* PaintingScreen(const Engine& engine) {
    for (Controller* controller : engine.Controllers())
        if (const auto* manager = dynamic_cast<const ColoringBookManager*>(controller)) return manager;
    return nullptr;
}

}  // namespace crayvelle
