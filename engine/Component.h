#pragma once

namespace crayvelle {

class SceneObject;

// Something attached to a scene object: a renderer, a UI widget, a controller.
class Component {
public:
    virtual ~Component() = default;
    SceneObject* owner = nullptr;
};

}  // namespace crayvelle
