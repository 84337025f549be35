#pragma once

namespace crayvelle {

// The app's exit codes; scripts and tools outside the app rely on them.
enum class ExitCode : int {
    Ok = 0,
    Failure = 1,         // the run could not start or went wrong (store locked, data folder unusable...)
    BadCommandLine = 2,
    ScriptError = 3,
    BrokenScene = 4,     // a screen file or one of its assets cannot be used
};

constexpr int ToInt(ExitCode code) { return static_cast<int>(code); }

}  // namespace crayvelle
