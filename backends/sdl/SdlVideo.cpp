#include "backends/sdl/SdlVideo.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace crayvelle {

namespace {

[[noreturn]] void NoDisplay() {
    throw std::runtime_error("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not usable); "
                             "use --headless to run without one");
}

// A desktop session names its display. Without a name SDL would go looking, and Wayland's
// library prints complaints of its own on the way.
bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = SDL_getenv(name); value && *value) return true;
    return false;
}

}  // namespace

void KeepSignalsToTheApp() {
    // SDL would take SIGINT and SIGTERM while it runs and give them back to their default, which
    // ends the process, when it stops: while the picture is being stored, say.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SdlVideo::SdlVideo() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked && !DisplayNamed()) NoDisplay();
    KeepSignalsToTheApp();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a display: ") + SDL_GetError());
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        NoDisplay();
    }
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace crayvelle
