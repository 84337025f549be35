#pragma once
#include <filesystem>
#include <optional>

#include "app/lib/BackendServices.h"

namespace crayvelle {

class AudioService;

// The desktop's table: libpng textures, files, the JPEG encoder, the gallery and share
// stand-ins in the data directory, printing through CUPS, and the replays' videos as animated WebP. speakers plays the sounds; null
// in headless runs, which only record them. exportFolder is where exports go instead of the pictures folder.
BackendTable DesktopBackend(AudioService* speakers, std::optional<std::filesystem::path> exportFolder = std::nullopt);

}  // namespace crayvelle
