#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/desktop/DesktopAdvertising.h"
#include "backends/desktop/DesktopPermissions.h"

namespace crayvelle {

// The longest side of a screen, in pixels, that --screen and a script's resize take.
inline constexpr int kMaxScreenSide = 16384;

// A command line the app cannot run; the message says what is wrong.
class CommandLineError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// --export-replay KEY FILE: the picture whose replay is written, and where.
struct ReplayExportRequest {
    std::string key;
    std::string file;
};

// The options as given; anything not given stays empty so later steps can pick defaults.
struct CommandLine {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    bool fullRedraw = false;
    std::optional<std::string> script;
    std::optional<int> frames;
    std::optional<std::string> record;
    std::optional<std::string> exportAll;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    int width = 1280;
    int height = 720;
    std::optional<std::string> scenesDir;
    std::optional<std::string> start;
    std::optional<PermissionMode> permissions;
    std::optional<RewardedMode> ads;
    std::optional<ReplayExportRequest> exportReplay;
};

// Reads the arguments after the program name. Throws CommandLineError for an unknown or
// repeated option, a missing or malformed value, a stray argument or options that do not
// go together. "--help" anywhere asks for the usage text and nothing else is checked.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Every option with what it does.
std::string UsageText();

}  // namespace crayvelle
