#include "app/lib/RunSettings.h"

namespace crayvelle {

std::string ResolveAssetsDir(const EnvironmentLookup& environment) {
    std::optional<std::string> fromEnvironment = environment("CRAYVELLE_ASSETS_DIR");
    if (fromEnvironment && !fromEnvironment->empty()) return *fromEnvironment;
    return CRAYVELLE_DEFAULT_ASSETS;
}

RunSettings ResolveRunSettings(const CommandLine& line, const EnvironmentLookup& environment,
                               std::chrono::system_clock::time_point now) {
    RunSettings settings;
    settings.headless = line.headless;
    settings.fullscreen = line.fullscreen;
    settings.script = line.script;
    settings.frames = line.frames.value_or(1);
    settings.record = line.record;
    settings.dataDir = ResolveDataDirectory(line.dataDir, environment);
    auto clockSeed = static_cast<std::uint64_t>(now.time_since_epoch().count());
    settings.seed = line.seed.value_or(line.headless ? kHeadlessDefaultSeed : clockSeed);
    settings.width = line.width;
    settings.height = line.height;
    settings.assetsDir = ResolveAssetsDir(environment);
    settings.scenesDir = line.scenesDir.value_or(settings.assetsDir + "/scenes");
    settings.start = line.start;
    settings.permissions = line.permissions.value_or(PermissionMode::Desktop);
    settings.ads = line.ads.value_or(RewardedMode::Complete);
    return settings;
}

}  // namespace crayvelle
