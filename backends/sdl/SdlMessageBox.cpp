#include "backends/sdl/SdlMessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "backends/sdl/SdlVideo.h"
#include "support/WrappedText.h"

namespace crayvelle {

namespace {

// The box grows with its longest line, so lines are kept to what the screen holds: at about
// 8 pixels a character, with room for the box's frame.
std::size_t ColumnsOnScreen() {
    SDL_DisplayMode mode{};
    const int width = SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 640;
    return static_cast<std::size_t>(std::clamp((width - 160) / 8, 30, 90));
}

}  // namespace

void ShowErrorBox(const std::string& title, const std::string& text) {
    try {
        SdlVideo video;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), WrapText(text, ColumnsOnScreen()).c_str(), nullptr);
    } catch (const std::runtime_error&) {
        // No display: standard error holds the message already.
    }
}

}  // namespace crayvelle
