#pragma once
#include "engine/Controller.h"

namespace crayvelle {

class SceneObject;

// The main screen's way into the parents' corner: a small button that opens it only when held
// for holdSeconds of frame time. A shorter press, or one that slides off, does nothing at all.
class ParentsGate : public Controller {
public:
    static constexpr const char* kCornerScene = "ParentsCorner";

    // Configuration.
    SceneObject* button = nullptr;
    float holdSeconds = 3;

    void OnFrame() override;
    void WriteState(nlohmann::json& state) const override;

private:
    bool Over() const;

    // Frame time of the press that is still held on the button, if any.
    float heldSince = -1;
};

}  // namespace crayvelle
