#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/lib/CommandLine.h"
#include "backends/desktop/DataDirectory.h"

namespace crayvelle {

// Everything a run needs to know, with the defaults filled in.
struct RunSettings {
    bool headless = false;
    bool fullscreen = false;
    bool fullRedraw = false;
    std::optional<std::string> script;
    int frames = 1;  // headless runs without a script
    std::optional<std::string> record;
    // Write the zip of every picture into this folder instead of running screens.
    std::optional<std::string> exportAll;
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    std::string assetsDir;
    std::string scenesDir;
    std::optional<std::string> start;  // empty: the first of the screen list
    PermissionMode permissions = PermissionMode::Desktop;
    RewardedMode ads = RewardedMode::Complete;
    std::optional<ReplayExportRequest> exportReplay;
};

// The seed when none is given: fixed in headless runs so they repeat, from the clock in a window.
constexpr std::uint64_t kHeadlessDefaultSeed = 1;

// $CRAYVELLE_ASSETS_DIR when set and not empty; else, relative to the program's folder, the
// installed <prefix>/share/crayvelle/assets beside <prefix>/bin, or when that is missing an
// assets folder next to the program (the build tree links one there). An installed program
// therefore never reads the build tree.
std::string ResolveAssetsDir(const EnvironmentLookup& environment, const std::filesystem::path& programDir);

// Fills in the defaults. Throws what ResolveDataDirectory throws when no data folder can be named.
RunSettings ResolveRunSettings(const CommandLine& line, const EnvironmentLookup& environment,
                               const std::filesystem::path& programDir, std::chrono::system_clock::time_point now);

}  // namespace crayvelle
