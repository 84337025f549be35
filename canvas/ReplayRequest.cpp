/*
 * Hands a replay over through static state: the canvas class gets the picture and page, pending
 * the way back and sound choice.
 */
#include "canvas/ReplayRequest.h"

#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {

std::optional<ReplayRequest> ReplayRequest::pending;

void RequestReplay(const std::string& key, std::int32_t page, const std::string& returnScene, bool sounds) {
    ColoringBookCanvas::ID = key;
    ColoringBookCanvas::maskTexIndex = page;
    ReplayRequest::pending = ReplayRequest{returnScene, sounds};
}

}  // namespace crayvelle
