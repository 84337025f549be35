#include "backends/sdl/X11ErrorWatch.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <atomic>

namespace crayvelle {

namespace {

std::atomic<bool> noted{false};
// Written once, by the first error, before noted is set.
int errorCode = 0, requestCode = 0, minorCode = 0;

int Note(Display*, XErrorEvent* error) {
    if (noted) return 0;
    errorCode = error->error_code;
    requestCode = error->request_code;
    minorCode = error->minor_code;
    noted = true;
    return 0;
}

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

}  // namespace

void X11ErrorWatch::Install() {
    noted = false;
    // Left loaded for the run: it is the same library SDL's X11 video loads and calls.
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"))) set(Note);
}

std::optional<std::string> X11ErrorWatch::FirstError() {
    if (!noted) return std::nullopt;
    return "X error " + std::to_string(errorCode) + " on request " + std::to_string(requestCode) + "." +
           std::to_string(minorCode);
}

}  // namespace crayvelle
