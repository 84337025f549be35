#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "platform/AudioRecorder.h"
#include "platform/MainThreadQueue.h"
#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/desktop/DataDirectory.h"
#include "platform/desktop/DesktopAdvertising.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopGallery.h"
#include "platform/desktop/DesktopPermissions.h"
#include "platform/desktop/DesktopShare.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/JpegEncoder.h"
#include "platform/desktop/PngTextureLoader.h"
#include "platform/desktop/SqlitePreferencesStore.h"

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
