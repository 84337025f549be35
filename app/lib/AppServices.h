#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/lib/BackendServices.h"
#include "backends/desktop/DataDirectory.h"
#include "backends/desktop/DesktopAdvertising.h"
#include "backends/desktop/DesktopPermissions.h"
#include "backends/desktop/FileLog.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "engine/AudioRecorder.h"
#include "platform/MainThreadQueue.h"
#include "platform/WorkClock.h"
#include "platform/Services.h"
#include "support/SeededRandom.h"

namespace crayvelle {

// Where a run keeps its data and how its stand-ins answer.
struct RunPlace {
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;
    // Where the log is echoed.
    std::ostream& console;
    PermissionMode permissionMode = PermissionMode::Desktop;
    RewardedMode rewardedMode = RewardedMode::Complete;
    // Room the store keeps on its disk for the saves that find it full; none where the disk is
    // a browser's quota.
    std::uintmax_t storeReserveBytes = 0;
    // Work within a frame counted in fixed steps instead of timed (headless runs, whose frame
    // time is fixed too).
    bool steppedWorkTime = false;
};

// The services of one run, on every backend, built in the order they depend on each other:
// the data directory, the log in it, the preferences store, the random source, the work clock,
// the backend's own services, the sound recorder on its speakers, and the permission and advertising stand-ins.
class AppServices {
public:
    // Throws StoreLockedError when another instance holds the store, std::runtime_error when
    // the data directory or the log cannot be set up.
    AppServices(const RunPlace& place, const BackendTable& backendTable);

    Services Get();
    FileLog& GetLog() { return log; }
    AudioRecorder& Sounds() { return audio; }
    // Why nothing is saved in this run, in plain words (a folder that cannot be written, a full
    // disk); nothing when saves can be tried.
    const std::optional<std::string>& DataWriteProblem() const { return preferences.FolderProblem(); }
    const std::filesystem::path& DataRoot() const { return dataDirectory.Root(); }
    // What opening did with a damaged preferences store, if it had to move it aside.
    const std::optional<std::string>& StoreSetAside() const { return preferences.SetAsideReport(); }
    // What opening did to keep the child's pictures, in plain words for a parent.
    const std::vector<std::string>& StoreNotes() const { return preferences.NotesForParent(); }
    // The backend's maker of animation files; empty where it has none.
    const AnimationEncoders& Animations() const { return backend->animations; }

private:
    DataDirectory dataDirectory;
    FileLog log;
    SqlitePreferencesStore preferences;
    SeededRandom random;
    MainThreadQueue mainThread;
    std::unique_ptr<WorkClock> workClock;
    std::unique_ptr<BackendServices> backend;
    // The store the run uses: the one above, or the backend's in front of it.
    PreferencesStore& store;
    AudioRecorder audio;
    DesktopPermissions permissions;
    DesktopAdvertising advertising;
};

}  // namespace crayvelle
