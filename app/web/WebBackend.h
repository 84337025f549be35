#pragma once
#include "app/lib/BackendServices.h"

namespace crayvelle {

// The page's table: stb textures, JPEG and PNG, WebAudio speakers, the camera's pictures and
// the parents' exports offered as downloads, and the replays' videos made by the desktop's libwebp. The data directory lives on IndexedDB (mounted
// by the page before the run starts), so the store, its keys and its file are the desktop's,
// and every save also reaches IndexedDB at once; no gallery, no share.
BackendTable WebBackend();

}  // namespace crayvelle
