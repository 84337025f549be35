/*
 * Plays a script on a newly built engine with recorded audio, in-memory preferences and a fixed
 * random seed. Run takes the script by value, so capping its commands and redirecting their files
 * changes only its own copy. Class-wide state is reset before the engine is built, so that one run
 * does not leak into the next within a process.
 */
#include "fuzz/BriefScriptRun.h"

#include <algorithm>

#include "app/lib/ControllerSetup.h"
#include "app/desktop/ScriptRunner.h"
#include "backends/image_codecs/PngTextureLoader.h"
#include "chooser/ClassWideState.h"
#include "engine/AudioRecorder.h"
#include "engine/Engine.h"
#include "support/MemoryLog.h"
#include "support/MemoryPreferencesStore.h"
#include "support/SeededRandom.h"

namespace crayvelle {

namespace {

// Small, so that each frame draws little; the layout scales as on any screen.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

template <class Command>
void Redirect(Command& command, const std::filesystem::path& scratch) {
    // Only the extension survives: "shots/a.png" becomes "out.png" in scratch, so commands with
    // the same extension share one file.
    command.file = (scratch / ("out" + std::filesystem::path(command.file).extension().string())).string();
}

}  // namespace

BriefScriptRun::BriefScriptRun(std::filesystem::path scratch_) : scratch(std::move(scratch_)) {
    std::filesystem::create_directories(scratch);
}

void BriefScriptRun::Shorten(ScriptCommand& command) const {
    // Caps from above only: 500 frames become 20, while 5 stay 5.
    if (auto* frames = std::get_if<FramesCommand>(&command)) frames->count = std::min(frames->count, kMaxFramesPerCommand);
    if (auto* wait = std::get_if<WaitCommand>(&command)) wait->seconds = std::min(wait->seconds, kMaxWaitSeconds);
    if (auto* c = std::get_if<DumpCanvasCommand>(&command)) Redirect(*c, scratch);
    if (auto* c = std::get_if<DumpBufferCommand>(&command)) Redirect(*c, scratch);
    if (auto* c = std::get_if<ScreenshotCommand>(&command)) Redirect(*c, scratch);
    if (auto* c = std::get_if<DumpStateCommand>(&command)) Redirect(*c, scratch);
}

std::int64_t BriefScriptRun::Run(Script script) const {
    for (ScriptStep& step : script) Shorten(step.command);
    ResetClassWideState();
    // The services hold pointers to these locals, which are declared before the engine so that
    // they are destroyed after it.
    MemoryPreferencesStore preferences;
    MemoryLog log;
    SeededRandom random(1);
    PngTextureLoader textures(log);
    AudioRecorder audio;
    Services services;
    services.preferences = &preferences;
    services.log = &log;
    services.random = &random;
    services.textures = &textures;
    services.audio = &audio;
    const std::string assets = CRAYVELLE_SOURCE_ASSETS;
    Engine engine({assets + "/scenes", assets, kWidth, kHeight}, services, AppControllers());
    audio.AttachClock(engine.Clock());
    engine.LoadScene(engine.SceneNames().front());
    // The caps on single commands do not bound a long script: ten of 20 frames would make 200, so
    // this condition turns true at 120.
    ScriptRunner(engine, &audio, [&engine] { return engine.Clock().FrameCount() >= kMaxFrames; }).Run(script);
    return engine.Clock().FrameCount();
}

}  // namespace crayvelle
