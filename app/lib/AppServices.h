#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "platform/AudioRecorder.h"
#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/desktop/DataDirectory.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/PngTextureLoader.h"
#include "platform/desktop/SqlitePreferencesStore.h"

namespace crayvelle {

// The desktop services of one run, built in the order they depend on each other: the data
// directory, the log in it, the preferences store, the random source, images and sound.
class AppServices {
public:
    // audioDevice plays the sounds; null in headless runs, which only record them.
    // Throws StoreLockedError when another instance holds the store, std::runtime_error when
    // the data directory or the log cannot be set up.
    AppServices(const std::filesystem::path& dataDir, std::uint64_t seed, std::ostream& console,
                AudioService* audioDevice);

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
};

}  // namespace crayvelle
