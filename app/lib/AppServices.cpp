/*
 * Owns the services of a run and hands them out as a table of plain pointers. The constructor
 * builds them in the order the members are declared, because later ones take references to earlier
 * ones; reordering the members would hand out unbuilt objects. The table from Get points into this
 * object, which must outlive its users.
 */
#include "app/lib/AppServices.h"

#include "support/SteadyWorkClock.h"
#include "support/SteppedWorkClock.h"

namespace crayvelle {

namespace {

std::unique_ptr<WorkClock> MakeWorkClock(bool stepped) {
    if (stepped) return std::make_unique<SteppedWorkClock>();
    return std::make_unique<SteadyWorkClock>();
}

}  // namespace

// When the data directory reports a write problem the log goes to the console alone; otherwise it
// is also given the directory's root.
AppServices::AppServices(const RunPlace& place, const BackendTable& backendTable)
    : dataDirectory(place.dataDir),
      log(dataDirectory.WriteProblem() ? FileLog(place.console) : FileLog(dataDirectory.Root(), place.console)),
      preferences(dataDirectory.Root(), log, place.storeReserveBytes), random(place.seed),
      workClock(MakeWorkClock(place.steppedWorkTime)), backend(backendTable(dataDirectory, log, mainThread)),
      store(backend->Preferences(preferences)), audio(backend->speakers),
      permissions(place.permissionMode, log), advertising(place.rewardedMode, mainThread, log) {}

Services AppServices::Get() {
    Services services;
    services.preferences = &store;
    // The recorder is handed out rather than the speakers, so clips pass through it first.
    services.audio = &audio;
    services.random = &random;
    services.log = &log;
    services.textures = backend->textures;
    services.files = backend->files;
    services.jpeg = backend->jpeg;
    services.jpegDecoder = backend->jpegDecoder;
    services.png = backend->png;
    services.exports = backend->exports;
    services.gallery = backend->gallery;
    services.share = backend->share;
    services.permissions = backend->permissions ? backend->permissions : &permissions;
    services.mainThread = &mainThread;
    services.printer = backend->printer;
    services.workClock = workClock.get();
    services.advertising = backend->advertising ? backend->advertising : &advertising;
    return services;
}

}  // namespace crayvelle
