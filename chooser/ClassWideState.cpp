#include "chooser/ClassWideState.h"

#include "canvas/ColoringBookCanvas.h"
#include "chooser/ScrollListManager.h"

namespace crayvelle {

void ResetClassWideState() {
    ColoringBookCanvas::maskTexIndex = -1;
    ColoringBookCanvas::ID = "0";
    ScrollListManager::allTexturesDic.reset();
    ScrollListManager::thumbnailFindings.clear();
    ScrollListManager::thumbnailDecodes = 0;
}

}  // namespace crayvelle
