/*
 * Carries a run from its arguments to an exit code. Settings and the script are read first, then
 * the audio device, the services and the engine are built, and the first screen is requested
 * before either the headless or the windowed loop takes over. Failures travel as exceptions:
 * EarlyExit carries a code whose message is already printed, Run turns errors raised once the log
 * exists into log lines and codes, and RunApp prints whatever is thrown before that. Objects are
 * declared so that each one outlives those that use it.
 */
#include "app/lib/App.h"

#include <fstream>
#include <memory>
#include <optional>

#include "app/lib/AppServices.h"
#include "app/lib/CloseSignals.h"
#include "app/lib/CommandLine.h"
#include "app/lib/ExitCode.h"
#include "app/lib/FrameTiming.h"
#include "app/lib/ProgramDirectory.h"
#include "app/lib/RunSettings.h"
#include "app/lib/ScriptError.h"
#include "app/lib/ScriptParser.h"
#include "app/lib/ScriptRunner.h"
#include "app/lib/WindowedRun.h"
#include "canvas/ColoringBookCanvas.h"
#include "chooser/ClassWideState.h"
#include "chooser/ScrollListManager.h"
#include "engine/Engine.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDisplay.h"

namespace crayvelle {

namespace {

// Declared after the engine in Run, so it is destroyed first, and the flush also happens while an
// exception unwinds.
struct FlushAtEnd {
    Engine& engine;
    ~FlushAtEnd() { engine.FlushPreferences(); }
};

// A run that ends early with an exit code; the message is already reported.
struct EarlyExit {
    // The type does not derive from std::exception, so the handlers in Run let it through to
    // RunApp even when OpenFirstScreen throws it inside their try block.
    ExitCode code;
};

[[noreturn]] void BadCommandLine(std::ostream& err, const std::string& problem) {
    err << "crayvelle: " << problem << "\n\n" << UsageText();
    throw EarlyExit{ExitCode::BadCommandLine};
}

RunSettings Settings(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const CommandLineError& e) {
        BadCommandLine(err, e.what());
    }
    if (line.help) {
        out << UsageText();
        throw EarlyExit{ExitCode::Ok};
    }
    return ResolveRunSettings(line, ProcessEnvironment(), ProgramDirectory(), std::chrono::system_clock::now());
}

std::optional<Script> ReadScript(const RunSettings& settings, std::ostream& err) {
    if (!settings.script) return std::nullopt;
    try {
        // A ScriptError names a problem in the script and gets its own exit code; any other
        // runtime_error counts as a bad --script value and prints the usage too.
        return ParseScriptFile(*settings.script);
    } catch (const ScriptError& e) {
        err << "crayvelle: " << *settings.script << ": " << e.what() << "\n";
        throw EarlyExit{ExitCode::ScriptError};
    } catch (const std::runtime_error& e) {
        BadCommandLine(err, std::string("--script: ") + e.what());
    }
}

void OpenFirstScreen(Engine& engine, const RunSettings& settings, std::ostream& err) {
    // value_or evaluates its argument even when a start screen is given, so the screen list must
    // hold at least one name.
    std::string first = settings.start.value_or(engine.SceneNames().front());
    try {
        engine.LoadScene(first);
    } catch (const std::invalid_argument& e) {
        BadCommandLine(err, std::string("--start: ") + e.what());
    }
}

// The sound device of a windowed run. Without one the app goes on silent; headless runs
// never open one.
struct AudioDevice {
    std::unique_ptr<SdlAudio> device;
    std::string problem;
};

AudioDevice OpenAudio(const RunSettings& settings) {
    if (settings.headless) return {};
    try {
        return {std::make_unique<SdlAudio>(), ""};
    } catch (const std::runtime_error& e) {
        // The log does not exist yet at this point, so the reason travels with the empty device
        // and Run writes it once the services are up.
        return {nullptr, e.what()};
    }
}

void RunHeadless(Engine& engine, const std::optional<Script>& script, AppServices& services, int frames) {
    if (script) {
        ScriptRunner(engine, &services.Sounds(), &CloseSignals::Received).Run(*script);
        return;
    }
    // Applies the load OpenFirstScreen asked for, so the first frame already runs on that screen;
    // with 0 frames the screen is still loaded.
    engine.ApplyPendingLoad();
    for (int i = 0; i < frames; ++i) {
        // Asked before each frame: with 3 frames and a signal during the second, the third is
        // replaced by the platform's close.
        if (CloseSignals::Received()) {
            engine.PlatformClosing();
            return;
        }
        engine.RunFrame({}, kFixedFrameTime);
    }
}

std::ofstream OpenRecording(const std::string& file) {
    // Truncates, so an existing recording of the same name is lost as soon as the window run
    // starts.
    std::ofstream out(file, std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the recording " + file);
    return out;
}

// Throws std::runtime_error without a display, or when the recording cannot be written; the
// recording is opened first, so a bad path fails before a window appears.
void RunInWindow(Engine& engine, const RunSettings& settings) {
    std::ofstream recording;
    if (settings.record) recording = OpenRecording(*settings.record);
    // A recording replays at one screen size, so the window keeps its size while recording.
    SdlDisplay display({"Crayvelle", settings.width, settings.height, settings.fullscreen, !settings.record});
    RunWindowed(engine, display, settings, settings.record ? &recording : nullptr);
}

ExitCode Run(const std::vector<std::string>& arguments, const ControllerRegistry& controllers, std::ostream& out,
             std::ostream& err) {
    RunSettings settings = Settings(arguments, out, err);
    // Parsed before the services are built, so a script with errors ends the run before the data
    // directory or its store is opened.
    std::optional<Script> script = ReadScript(settings, err);
    // Static state such as the picture selection would otherwise carry over when several runs
    // share one process.
    ResetClassWideState();
    // Must be declared before the services, which keep a bare pointer to the device and so have to
    // be destroyed first.
    AudioDevice audio = OpenAudio(settings);
    AppServices services(settings.dataDir, settings.seed, err, audio.device.get(), settings.permissions,
                         settings.ads);
    Log& log = services.GetLog();
    if (!audio.problem.empty()) log.Write("No sound: " + audio.problem);
    // From here on a signal ends a headless run through the platform's close, not at once.
    std::optional<CloseSignals> signals;
    if (settings.headless) signals.emplace();
    try {
        Engine engine({settings.scenesDir, settings.assetsDir, settings.width, settings.height}, services.Get(),
                      controllers);
        // Whatever ends the run, nothing written stays pending: unlocks and picture numbers last.
        const FlushAtEnd flush{engine};
        services.Sounds().AttachClock(engine.Clock());
        // Comes before the first screen opens, so a SceneError thrown here ends the run before any
        // frame.
        engine.CheckAllScenes();
        OpenFirstScreen(engine, settings, err);
        if (settings.headless)
            RunHeadless(engine, script, services, settings.frames);
        else
            RunInWindow(engine, settings);
    } catch (const SceneError& e) {
        // The engine and its flush guard are already gone here, while the services, declared
        // outside the try block, still hold the log.
        log.Write(std::string("Broken screen: ") + e.what());
        return ExitCode::BrokenScene;
    } catch (const ScriptError& e) {
        // The dereference relies on a ScriptError coming only from a script run, where
        // settings.script is set.
        log.Write("Script " + *settings.script + ": " + e.what());
        return ExitCode::ScriptError;
    } catch (const std::exception& e) {
        log.Write(std::string("Stopped: ") + e.what());
        return ExitCode::Failure;
    }
    return ExitCode::Ok;
}

}  // namespace

int RunApp(const std::vector<std::string>& arguments, const ControllerRegistry& controllers, std::ostream& out,
           std::ostream& err) {
    try {
        return ToInt(Run(arguments, controllers, out, err));
    } catch (const EarlyExit& exit) {
        return ToInt(exit.code);
    } catch (const std::exception& e) {
        err << "crayvelle: " << e.what() << "\n";
        return ToInt(ExitCode::Failure);
    }
}

}  // namespace crayvelle
