#pragma once
#include <string>

#include "platform/PointerState.h"
#include "platform/Texture.h"

namespace crayvelle {

struct WindowOptions {
    std::string title = "Crayvelle";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    // The window opens at the largest size of the shape width : height that fits the display's
    // usable area, title bar included; otherwise at width × height.
    bool fitDisplay = true;
};

// What the window reported since the last poll.
struct WindowEvents {
    PointerState pointer;  // for the next frame, origin at the bottom-left corner
    bool quit = false;     // the window was closed, or the system is ending the app (a signal, logging out)
};

// Where the engine's frames are shown and the child's pointer comes from: a desktop window,
// or a page's canvas element in a browser.
class Display {
public:
    virtual ~Display() = default;
    virtual WindowEvents PollEvents() = 0;
    // The drawing area's size in pixels now; it changes when the window is resized.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Shows a frame whose rows run bottom to top, scaled to the drawing area if sizes differ.
    virtual void Present(const Texture& frame) = 0;
    // Brings the window to the front, where the platform lets an app do that.
    virtual void Raise() {}
};

}  // namespace crayvelle
