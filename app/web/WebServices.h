#pragma once
#include <cstdint>
#include <filesystem>

#include "backends/desktop/DataDirectory.h"
#include "backends/desktop/DesktopAdvertising.h"
#include "backends/desktop/DesktopFileSystem.h"
#include "backends/desktop/DesktopPermissions.h"
#include "backends/desktop/FileLog.h"
#include "backends/desktop/SqlitePreferencesStore.h"
#include "backends/web/PictureOffer.h"
#include "backends/web/StbImageCodec.h"
#include "backends/web/WebAudio.h"
#include "engine/AudioRecorder.h"
#include "engine/MainThreadQueue.h"
#include "engine/SeededRandom.h"
#include "platform/Services.h"

namespace crayvelle {

// The services of a run in a page. The data directory lives on IndexedDB (mounted by the
// page before the run starts), so the store, its keys and its file are the desktop's; the
// log goes to the browser console; the camera's pictures are offered as downloads.
class WebServices {
public:
    // Throws what the desktop's data directory, log and store throw.
    WebServices(const std::filesystem::path& dataDir, std::uint64_t seed, PermissionMode permissionMode,
                RewardedMode rewardedMode);

    Services Get();
    Log& GetLog() { return log; }
    AudioRecorder& Sounds() { return audio; }

private:
    DataDirectory dataDirectory;
    FileLog log;
    SqlitePreferencesStore preferences;
    SeededRandom random;
    StbTextureLoader textures;
    WebAudio speakers;
    AudioRecorder audio;
    DesktopFileSystem dataFiles;
    PictureOffer files;
    StbJpegEncoder jpeg;
    DesktopPermissions permissions;
    MainThreadQueue mainThread;
    DesktopAdvertising advertising;
};

}  // namespace crayvelle
