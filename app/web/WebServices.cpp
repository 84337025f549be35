/*
 * Owns a page run's services as members and lends them out as a struct of pointers.
 */
#include "app/web/WebServices.h"

#include <iostream>

namespace crayvelle {

// Members are built in the header's order, which has to keep the data directory before the log and
// store, the speakers before audio, and mainThread before advertising.
WebServices::WebServices(const std::filesystem::path& dataDir, std::uint64_t seed, PermissionMode permissionMode,
                         RewardedMode rewardedMode)
    : dataDirectory(dataDir), log(dataDirectory.Root(), std::cout), preferences(dataDirectory.Root(), log),
      random(seed), textures(log), audio(&speakers), dataFiles(dataDirectory, log), files(dataFiles),
      permissions(permissionMode, log), advertising(rewardedMode, mainThread, log) {}

// The pointers lead into this object, so they hold only while it lives.
Services WebServices::Get() {
    Services services;
    services.preferences = &preferences;
    services.audio = &audio;
    services.random = &random;
    services.log = &log;
    services.textures = &textures;
    services.files = &files;
    services.jpeg = &jpeg;
    services.permissions = &permissions;
    services.mainThread = &mainThread;
    services.advertising = &advertising;
    return services;
}

}  // namespace crayvelle
