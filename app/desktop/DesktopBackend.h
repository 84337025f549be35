#pragma once
#include "app/lib/BackendServices.h"

namespace crayvelle {

class AudioService;

// The desktop's table: libpng textures, files, the JPEG encoder and the gallery and share
// stand-ins in the data directory. speakers plays the sounds; null in headless runs, which
// only record them.
BackendTable DesktopBackend(AudioService* speakers);

}  // namespace crayvelle
