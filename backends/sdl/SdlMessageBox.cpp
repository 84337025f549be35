#include "backends/sdl/SdlMessageBox.h"

#include <SDL.h>

#include <stdexcept>

#include "backends/sdl/SdlVideo.h"

namespace crayvelle {

void ShowErrorBox(const std::string& title, const std::string& text) {
    try {
        SdlVideo video;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    } catch (const std::runtime_error&) {
        // No display: standard error holds the message already.
    }
}

}  // namespace crayvelle
