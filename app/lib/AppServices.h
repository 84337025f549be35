#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "engine/AudioRecorder.h"
#include "engine/MainThreadQueue.h"
#include "engine/SeededRandom.h"
#include "platform/Services.h"
#include "backends/desktop/DataDirectory.h"
#include "backends/desktop/DesktopAdvertising.h"
#include "backends/desktop/DesktopFileSystem.h"
#include "backends/desktop/DesktopGallery.h"
#include "backends/desktop/DesktopPermissions.h"
#include "backends/desktop/DesktopShare.h"
#include "backends/desktop/FileLog.h"
#include "backends/desktop/JpegEncoder.h"
#include "backends/desktop/PngTextureLoader.h"
#include "backends/desktop/SqlitePreferencesStore.h"

namespace crayvelle {

// The desktop services of one run, built in the order they depend on each other: the data
// directory, the log in it, the preferences store, the random source, images and sound, files,
// and the stand-ins of the permission, gallery, share and advertising services.
class AppServices {
public:
    // audioDevice plays the sounds; null in headless runs, which only record them.
    // Throws StoreLockedError when another instance holds the store, std::runtime_error when
    // the data directory or the log cannot be set up.
    AppServices(const std::filesystem::path& dataDir, std::uint64_t seed, std::ostream& console,
                AudioService* audioDevice, PermissionMode permissionMode = PermissionMode::Desktop,
                RewardedMode rewardedMode = RewardedMode::Complete);

    Services Get();
    FileLog& GetLog() { return log; }
    AudioRecorder& Sounds() { return audio; }
    // What opening did with a damaged preferences store, if it had to move it aside.
    const std::optional<std::string>& StoreSetAside() const { return preferences.SetAsideReport(); }

private:
    DataDirectory dataDirectory;
    FileLog log;
    SqlitePreferencesStore preferences;
    SeededRandom random;
    PngTextureLoader textures;
    AudioRecorder audio;
    DesktopFileSystem files;
    JpegEncoder jpeg;
    DesktopGallery gallery;
    DesktopShare share;
    DesktopPermissions permissions;
    MainThreadQueue mainThread;
    DesktopAdvertising advertising;
};

}  // namespace crayvelle
