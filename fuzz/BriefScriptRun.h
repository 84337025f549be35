#pragma once
#include <cstdint>
#include <filesystem>

#include "app/desktop/Script.h"

namespace crayvelle {

// Runs a script on the app's own screens as a headless run does, briefly: on a small screen,
// with in-memory services, `frames` and `wait` cut short and at most kMaxFrames frames in all
// (the run then ends with the platform's close, as a signal would end it). Every file the script
// names is written to one scratch file under `scratch` instead, keeping its extension.
// Throws what ScriptRunner throws.
class BriefScriptRun {
public:
    static constexpr int kMaxFrames = 120;
    static constexpr int kMaxFramesPerCommand = 20;
    static constexpr float kMaxWaitSeconds = 0.25f;

    explicit BriefScriptRun(std::filesystem::path scratch);
    // The frames the run took.
    std::int64_t Run(Script script) const;

private:
    void Shorten(ScriptCommand& command) const;

    std::filesystem::path scratch;
};

}  // namespace crayvelle
