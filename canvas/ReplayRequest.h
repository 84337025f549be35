#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace crayvelle {

// A replay asked for by a list, the gallery or a script: the painting screen's next opening plays
// the log of the picture under ColoringBookCanvas::ID instead of opening it to paint, and a tap
// goes back to the screen it came from. One made into a video plays without its sounds.
struct ReplayRequest {
    std::string returnScene;
    bool sounds = true;

    // Taken by the painting screen that plays it.
    static std::optional<ReplayRequest> pending;
};

// Points the painting screen at the picture under key, on colouring page page (-1 for a blank
// canvas), to replay it; the caller then loads the painting screen.
void RequestReplay(const std::string& key, std::int32_t page, const std::string& returnScene, bool sounds = true);

}  // namespace crayvelle
