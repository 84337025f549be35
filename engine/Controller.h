#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace crayvelle {

class ControllerHost;
class HandlerRegistry;

// A screen's behaviour. The engine calls, in this order: OnCreate when the screen's objects
// have been created, Start once before the first frame, then every frame Update and, after
// all other per-frame work, AfterFrame. Button taps and script calls arrive between frames
// through the handlers it registers.
class Controller : public Component {
public:
    ControllerHost* host = nullptr;
    bool started = false;

    // Refuses (SceneError) screen objects that OnCreate could not work with. Called on every
    // screen built, also on those built only to be checked at start, so it changes nothing
    // outside its own screen.
    virtual void CheckObjects() {}
    // True for a controller whose root object does not end with its screen: it keeps the object
    // across screen loads, or destroys it when a twin was kept before. No object of the screen
    // may then point into that root, nor that root out of it (the screen file is refused).
    virtual bool OutlivesScreen() const { return false; }
    // Places its own objects where OnCreate would, on a screen built only to be checked,
    // reading but changing nothing outside that screen: so the pictures the screen's first
    // frame shows are known, and can be decoded, before it opens.
    virtual void LayOutAsOpened() {}
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void AfterFrame() {}
    // The screen changed its size or turned: the engine has laid the UI out again and the main
    // camera has the new size; anything placed by the screen's size is placed again now, in the
    // same frame, before the pointer is handled.
    virtual void OnScreenSizeChanged() {}
    // The platform is ending the app by its own means (the window closed, a signal, the session
    // logging out, a page hidden): keep now whatever must outlive the run.
    virtual void OnPlatformClosing() {}
    // A tap went down and up on a button that cannot act (not interactable) and did nothing.
    virtual void OnTapRefused() {}
    virtual void RegisterHandlers(HandlerRegistry&) {}
    // Adds this controller's inspectable fields to a state report.
    virtual void WriteState(nlohmann::json&) const {}
};

}  // namespace crayvelle
