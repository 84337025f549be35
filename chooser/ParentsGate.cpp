/*
 * Times a press on the button frame by frame and loads the corner scene once it has lasted long
 * enough. Timing starts only on the frame the press begins, so sliding onto the button does not
 * count; -1 means no press is being timed.
 */
#include "chooser/ParentsGate.h"

#include <nlohmann/json.hpp>

#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"

namespace crayvelle {

bool ParentsGate::Over() const {
    // Walks up the parents, so a hit on a child of the button counts too.
    for (SceneObject* hit = host->UiHitTest(host->Pointer().position); hit; hit = hit->Parent())
        if (hit == button) return true;
    return false;
}

void ParentsGate::OnFrame() {
    const PointerState& pointer = host->Pointer();
    if (pointer.pressed && Over()) heldSince = host->Clock().Time();
    if (!pointer.down || !Over()) heldSince = -1;
    if (heldSince < 0 || host->Clock().Time() - heldSince < holdSeconds) return;
    // Cleared first, so the same press does not load the scene again.
    heldSince = -1;
    host->LoadScene(kCornerScene);
}

void ParentsGate::WriteState(nlohmann::json& state) const { state["parentsGateHeld"] = heldSince >= 0; }

}  // namespace crayvelle
