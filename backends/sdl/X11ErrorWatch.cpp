#include "backends/sdl/X11ErrorWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace crayvelle {

namespace {

std::atomic<bool> noted{false};
// Written once, by the first problem, before noted is set.
std::string first;
void* xlib = nullptr;

void NoteFirst(std::string what) {
    if (noted) return;
    first = std::move(what);
    noted = true;
}

int NoteError(Display*, XErrorEvent* error) {
    NoteFirst("X error " + std::to_string(error->error_code) + " on request " + std::to_string(error->request_code) +
              "." + std::to_string(error->minor_code));
    return 0;
}

// Xlib's own would print the loss and end the process.
int NoteBrokenConnection(Display*) {
    NoteFirst("the connection to the display broke");
    return 0;
}

// Returning goes on with the connection marked dead: every later Xlib call on it fails at once.
void GoOnWithoutTheConnection(Display*, void*) {}

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);

}  // namespace

void X11ErrorWatch::Install() {
    noted = false;
    // Left loaded for the run: it is the same library SDL's X11 video loads and calls.
    if (!xlib) xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"))) set(NoteError);
    if (auto set = reinterpret_cast<SetIOErrorHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler")))
        set(NoteBrokenConnection);
}

void X11ErrorWatch::WatchConnectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!xlib || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib 1.7 and later; an older one ends the process as before.
    if (auto set = reinterpret_cast<SetExitHandler>(SDL_LoadFunction(xlib, "XSetIOErrorExitHandler")))
        set(info.info.x11.display, GoOnWithoutTheConnection, nullptr);
}

std::optional<std::string> X11ErrorWatch::FirstError() {
    if (!noted) return std::nullopt;
    return first;
}

}  // namespace crayvelle
