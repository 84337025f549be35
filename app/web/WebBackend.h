#pragma once
#include "app/lib/BackendServices.h"

namespace crayvelle {

// The page's table: stb textures, JPEG and PNG, WebAudio speakers, and the camera's pictures
// and the parents' export offered as downloads. The data directory lives on IndexedDB (mounted
// by the page before the run starts), so the store, its keys and its file are the desktop's,
// and every save also reaches IndexedDB at once; no gallery, no share.
BackendTable WebBackend();

}  // namespace crayvelle
