#include "app/lib/AppServices.h"

namespace crayvelle {

AppServices::AppServices(const std::filesystem::path& dataDir, std::uint64_t seed, std::ostream& console,
                         AudioService* audioDevice)
    : dataDirectory(dataDir), log(dataDirectory.Root(), console), preferences(dataDirectory.Root(), log), random(seed),
      audio(audioDevice) {}

Services AppServices::Get() {
    Services services;
    services.preferences = &preferences;
    services.audio = &audio;
    services.random = &random;
    services.log = &log;
    services.textures = &textures;
    return services;
}

}  // namespace crayvelle
