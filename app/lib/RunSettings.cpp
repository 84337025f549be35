/*
 * Turns the options as given into a full set of settings. A value from the command line wins over
 * a default, and the defaults come from the environment, the program's folder, the clock or a
 * constant. Time, environment and program folder are passed in, not read here.
 */
#include "app/lib/RunSettings.h"

#include <system_error>

namespace crayvelle {

std::string ResolveAssetsDir(const EnvironmentLookup& environment, const std::filesystem::path& programDir) {
    std::optional<std::string> fromEnvironment = environment("CRAYVELLE_ASSETS_DIR");
    if (fromEnvironment && !fromEnvironment->empty()) return *fromEnvironment;
    // For a program in /opt/x/bin this normalizes to /opt/x/share/crayvelle/assets; the ".." is
    // removed as text, without following links.
    const std::filesystem::path installed = programDir / ".." / "share" / "crayvelle" / "assets";
    const std::filesystem::path besideProgram = programDir / "assets";
    // With an error code the checks do not throw, and a folder that cannot be examined counts as
    // missing.
    std::error_code error;
    // When neither folder exists the installed path is still returned, so the result may name a
    // folder that is not there.
    if (!std::filesystem::is_directory(installed, error) && std::filesystem::is_directory(besideProgram, error))
        return besideProgram.lexically_normal().string();
    return installed.lexically_normal().string();
}

RunSettings ResolveRunSettings(const CommandLine& line, const EnvironmentLookup& environment,
                               const std::filesystem::path& programDir, std::chrono::system_clock::time_point now) {
    RunSettings settings;
    // The exports play their work out as a headless run does.
    settings.headless = line.headless || line.exportAll.has_value() || line.exportReplay.has_value();
    settings.exportAll = line.exportAll;
    settings.fullscreen = line.fullscreen;
    settings.fullRedraw = line.fullRedraw;
    settings.script = line.script;
    settings.frames = line.frames.value_or(1);
    settings.record = line.record;
    settings.dataDir = ResolveDataDirectory(line.dataDir, environment);
    auto clockSeed = static_cast<std::uint64_t>(now.time_since_epoch().count());
    // Needs headless settled above: an export without a seed gets 1, like any headless run, while
    // a window gets the clock's count.
    settings.seed = line.seed.value_or(settings.headless ? kHeadlessDefaultSeed : clockSeed);
    settings.width = line.width;
    settings.height = line.height;
    settings.assetsDir = ResolveAssetsDir(environment, programDir);
    // Comes after assetsDir because the default lies inside it; another assets folder moves the
    // screen files too, unless scenesDir is given.
    settings.scenesDir = line.scenesDir.value_or(settings.assetsDir + "/scenes");
    settings.start = line.start;
    settings.permissions = line.permissions.value_or(PermissionMode::Desktop);
    settings.ads = line.ads.value_or(RewardedMode::Complete);
    settings.exportReplay = line.exportReplay;
    return settings;
}

}  // namespace crayvelle
