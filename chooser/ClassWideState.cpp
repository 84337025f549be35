/*
 * Resets statics of the canvas, the replay request and the picture list;
 * ScrollListManager::OnCreate makes a new texture dictionary when it finds none.
 */
#include "chooser/ClassWideState.h"

#include "canvas/ColoringBookCanvas.h"
#include "canvas/ReplayRequest.h"
#include "chooser/ScrollListManager.h"

namespace crayvelle {

void ResetClassWideState() {
    ColoringBookCanvas::maskTexIndex = -1;
    ColoringBookCanvas::ID = "0";
    ReplayRequest::pending.reset();
    ScrollListManager::allTexturesDic.reset();
    ScrollListManager::thumbnailFindings.clear();
    ScrollListManager::thumbnailDecodes = 0;
}

}  // namespace crayvelle
