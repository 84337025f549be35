#pragma once
#include <optional>
#include <string>

struct SDL_Window;

namespace crayvelle {

// SDL's X11 video passes every X error on to Xlib's default handler, which ends the process: a
// window another program destroyed took the picture with it, as the next drawing met the dead
// window. Put in place before SDL's video starts, this handler is the one SDL's passes errors on
// to: it notes them and lets the run go on, and the display then reports a close. A connection
// to the display that breaks (the client killed, the server gone) is noted the same way instead
// of ending the process. No Xlib is linked: the library SDL itself loads is asked for its functions.
class X11ErrorWatch {
public:
    // Does nothing where there is no Xlib (a Wayland-only system); call before SDL_Init.
    static void Install();
    // Watches the connection of the window's display, when it is an X11 one.
    static void WatchConnectionOf(SDL_Window* window);
    // The first X error or lost connection since Install, as its codes ("X error 3 on request
    // 131.55"); nothing while there was none.
    static std::optional<std::string> FirstError();
};

}  // namespace crayvelle
