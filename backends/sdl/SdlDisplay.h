#pragma once
#include <memory>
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
};

// What the window reported since the last poll.
struct WindowEvents {
    PointerState pointer;  // for the next frame, origin at the bottom-left corner
    bool quit = false;     // the window was closed
};

// An SDL2 window that shows the engine's frames and turns its mouse and touch events into
// the primary pointer. SDL stays behind this class: its header names no SDL type.
class SdlDisplay {
public:
    // Throws std::runtime_error with SDL's reason when there is no display or no window.
    explicit SdlDisplay(const WindowOptions& options);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    WindowEvents PollEvents();
    // The window's size in pixels now; it changes when the window is resized.
    int Width() const;
    int Height() const;
    // Shows a frame whose rows run bottom to top, scaled to the window if sizes differ.
    void Present(const Texture& frame);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace crayvelle
