#include "app/lib/AppServices.h"

namespace crayvelle {

AppServices::AppServices(const std::filesystem::path& dataDir, std::uint64_t seed, std::ostream& console,
                         AudioService* audioDevice, PermissionMode permissionMode, RewardedMode rewardedMode)
    : dataDirectory(dataDir), log(dataDirectory.Root(), console), preferences(dataDirectory.Root(), log), random(seed), textures(log),
      audio(audioDevice), files(dataDirectory, log), gallery(dataDirectory, log), share(dataDirectory, log),
      permissions(permissionMode, log), advertising(rewardedMode, mainThread, log) {}

Services AppServices::Get() {
    Services services;
    services.preferences = &preferences;
    services.audio = &audio;
    services.random = &random;
    services.log = &log;
    services.textures = &textures;
    services.files = &files;
    services.jpeg = &jpeg;
    services.gallery = &gallery;
    services.share = &share;
    services.permissions = &permissions;
    services.mainThread = &mainThread;
    services.advertising = &advertising;
    return services;
}

}  // namespace crayvelle
