#pragma once
#include <optional>
#include <string>

#include "engine/FrameClock.h"
#include "engine/RayCast.h"
#include "engine/Routine.h"
#include "platform/PointerState.h"
#include "platform/Rect.h"
#include "platform/ScreenService.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/Vectors.h"

namespace crayvelle {

class Camera;
class HitBox;
class SceneObject;

// What a screen's controllers may ask of the engine that runs them, and nothing more: the
// platform's services, screen loads, the frame clock and pointer, routines, keeping or
// removing objects, looking them up by name, and the hit tests and ray casts at a screen point.
class ControllerHost : public ScreenService {
public:
    virtual Services& GetServices() = 0;
    virtual const FrameClock& Clock() const = 0;
    virtual const PointerState& Pointer() const = 0;
    virtual void StartRoutine(SceneObject& owner, Routine routine) = 0;
    virtual void KeepAcrossScreens(SceneObject& object) = 0;
    virtual void Destroy(SceneObject& object) = 0;
    virtual Camera* MainCamera() const = 0;
    // The first live object of that name, depth first over the screen's roots.
    virtual SceneObject* FindLiveObject(const std::string& name) const = 0;
    // Screen rectangle of an object: its UI rectangle, or its renderer's bounds on screen.
    virtual std::optional<Rect> ScreenRectOf(const SceneObject& object) const = 0;
    // The topmost live UI image under the point that the hit test sees, if any.
    virtual SceneObject* UiHitTest(Vector2 screen) const = 0;
    virtual std::optional<RayHit> RaycastFromScreen(Vector2 screen, unsigned layerMask) const = 0;
    // The first live hit box at the main camera's world point under the screen point.
    virtual HitBox* HitBoxAtScreen(Vector2 screen) const = 0;
    // What the screen showed after the last finished frame.
    virtual const Texture& LastFrame() const = 0;
};

}  // namespace crayvelle
