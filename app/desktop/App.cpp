#include "app/desktop/App.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "app/desktop/DesktopBackend.h"
#include "app/desktop/ReplayExport.h"
#include "app/desktop/ScriptError.h"
#include "app/desktop/ScriptParser.h"
#include "app/desktop/ScriptRunner.h"
#include "app/lib/AppServices.h"
#include "app/lib/CloseSignals.h"
#include "app/lib/CommandLine.h"
#include "app/lib/ExitCode.h"
#include "app/lib/FrameTiming.h"
#include "app/lib/ProgramDirectory.h"
#include "app/lib/RunSettings.h"
#include "app/lib/StartedEngine.h"
#include "app/lib/WindowedRun.h"
#include "backends/desktop/InstanceBell.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDisplay.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "engine/Engine.h"
#include "parents_corner/ParentsCornerManager.h"
#include "chooser/ParentsGate.h"

namespace crayvelle {

namespace {

// A run that ends early with an exit code; the message is already reported.
struct EarlyExit {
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
        return ParseScriptFile(*settings.script);
    } catch (const ScriptError& e) {
        err << "crayvelle: " << *settings.script << ": " << e.what() << "\n";
        throw EarlyExit{ExitCode::ScriptError};
    } catch (const std::runtime_error& e) {
        BadCommandLine(err, std::string("--script: ") + e.what());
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
        return {nullptr, e.what()};
    }
}

void RunHeadless(Engine& engine, const std::optional<Script>& script, AppServices& services, const RunSettings& settings) {
    if (settings.exportReplay) {
        ExportReplay(engine.GetServices().replayVideos, settings.exportReplay->key, settings.exportReplay->file);
        return;
    }
    if (script) {
        ScriptRunner(engine, &services.Sounds(), &CloseSignals::Received).Run(*script);
        return;
    }
    engine.ApplyPendingLoad();
    for (int i = 0; i < settings.frames; ++i) {
        if (CloseSignals::Received()) {
            engine.PlatformClosing();
            return;
        }
        engine.RunFrame({}, kFixedFrameTime);
    }
}

// The corner's own export, without its gate, into the command line's folder.
ExitCode ExportAll(Engine& engine, const std::string& folder, std::ostream& err) {
    engine.LoadScene(ParentsGate::kCornerScene);
    engine.ApplyPendingLoad();
    using Outcome = ParentsCornerManager::ExportOutcome;
    Outcome outcome = Outcome::Failed;
    for (Controller* controller : engine.Controllers())
        if (auto* corner = dynamic_cast<ParentsCornerManager*>(controller)) outcome = corner->ExportAll();
    if (outcome == Outcome::Written) return ExitCode::Ok;
    if (outcome == Outcome::NoPictures) {
        err << "crayvelle: --export-all: there are no pictures yet, so nothing was written into " << folder << "\n";
        return ExitCode::Ok;
    }
    err << "crayvelle: --export-all: the pictures could not be written into " << folder << " (the log says why)\n";
    return ExitCode::Failure;
}

std::ofstream OpenRecording(const std::string& file) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the recording " + file);
    return out;
}

// Throws std::runtime_error without a display, or when the recording cannot be written; the
// recording is opened first, so a bad path fails before a window appears.
void RunInWindow(Engine& engine, const RunSettings& settings, InstanceBell* bell) {
    std::ofstream recording;
    if (settings.record) recording = OpenRecording(*settings.record);
    // A recording replays at one screen size, so the window keeps the asked size while recording.
    const bool free = !settings.record;
    SdlDisplay display({"Crayvelle", settings.width, settings.height, settings.fullscreen, free, free},
                       *engine.GetServices().log);
    RunWindowed(engine, display, settings, settings.record ? &recording : nullptr, &CloseSignals::Received,
                [bell] { return bell && bell->Rung(); });
}

constexpr const char* kCannotStart = "Crayvelle cannot start";

std::filesystem::path BellFile(const std::filesystem::path& dataDir) { return dataDir / "instance.sock"; }

// A second start while the first is still opening finds the lock taken before the bell listens:
// it keeps ringing for a while.
bool RingRunningApp(const std::filesystem::path& dataDir) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (!InstanceBell::Ring(BellFile(dataDir))) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return true;
}

// Only a window can come to the front, so only a windowed run listens.
std::optional<InstanceBell> ListenForSecondStarts(const RunSettings& settings, Log& log) {
    if (settings.headless) return std::nullopt;
    try {
        return std::optional<InstanceBell>(std::in_place, BellFile(settings.dataDir));
    } catch (const std::runtime_error& e) {
        log.Write(std::string("A second start will not bring this window to the front: ") + e.what());
        return std::nullopt;
    }
}

constexpr const char* kStopped = "Crayvelle stopped";
// Room for a picture or two, kept for the last save on a disk that filled up while painting.
constexpr std::uintmax_t kStoreReserveBytes = 16u << 20;

// The store is open and the run goes on: the box tells the parent what became of the child's
// pictures, then the log's line about a damaged file for whoever looks into it.
std::string StoreNotesText(const std::vector<std::string>& notes, const std::optional<std::string>& setAside) {
    std::string text;
    for (const std::string& note : notes) text += (text.empty() ? "" : "\n\n") + note;
    return setAside ? text + "\n\n" + *setAside : text;
}

// The run goes on, painting as usual, but keeps nothing: the parent learns where and why.
std::string NothingSavedText(const std::filesystem::path& folder, const std::string& reason) {
    return "Crayvelle cannot save anything in its folder " + folder.string() + ": " + reason +
           ". The child can paint, but nothing is kept after Crayvelle closes.";
}

ExitCode RunWithServices(AppServices& services, const RunSettings& settings, const std::optional<Script>& script,
                         const ControllerRegistry& controllers, std::ostream& err, const ProblemBox& showProblem,
                         InstanceBell* bell) {
    Log& log = services.GetLog();
    auto stop = [&](const char* title, const std::string& line) {
        log.Write(line);
        if (showProblem) showProblem(title, line);
    };
    if (!services.StoreNotes().empty() && showProblem)
        showProblem("Crayvelle", StoreNotesText(services.StoreNotes(), services.StoreSetAside()));
    if (const std::optional<std::string>& unwritable = services.DataWriteProblem()) {
        log.Write(NothingSavedText(services.DataRoot(), *unwritable));
        if (showProblem) showProblem("Crayvelle", NothingSavedText(services.DataRoot(), *unwritable));
    }
    try {
        StartedEngine started(services, settings, settings.width, settings.height, controllers);
        if (settings.exportAll) return ExportAll(started.Get(), *settings.exportAll, err);
        if (settings.headless)
            RunHeadless(started.Get(), script, services, settings);
        else
            RunInWindow(started.Get(), settings, bell);
    } catch (const CommandLineError& e) {
        BadCommandLine(err, e.what());
    } catch (const SceneError& e) {
        stop(kCannotStart, std::string("Broken screen: ") + e.what());
        return ExitCode::BrokenScene;
    } catch (const ScriptError& e) {
        log.Write("Script " + *settings.script + ": " + e.what());
        return ExitCode::ScriptError;
    } catch (const std::exception& e) {
        stop(kStopped, std::string("Stopped: ") + e.what());
        return ExitCode::Failure;
    }
    return ExitCode::Ok;
}

ExitCode Run(const std::vector<std::string>& arguments, const ControllerRegistry& controllers, std::ostream& out,
             std::ostream& err, const ProblemBox& box) {
    RunSettings settings = Settings(arguments, out, err);
    std::optional<Script> script = ReadScript(settings, err);
    // A headless run is watched through standard error alone.
    const ProblemBox showProblem = settings.headless ? ProblemBox() : box;
    AudioDevice audio = OpenAudio(settings);
    std::optional<AppServices> services;
    // No log yet: the data folder, its log or the store is what failed.
    auto cannotStart = [&](const std::exception& e) {
        err << "crayvelle: " << e.what() << "\n";
        if (showProblem) showProblem(kCannotStart, e.what());
        return ExitCode::Failure;
    };
    try {
        services.emplace(RunPlace{settings.dataDir, settings.seed, err, settings.permissions, settings.ads, kStoreReserveBytes,
                                  settings.headless},
                         DesktopBackend(audio.device.get(), settings.exportAll));
    } catch (const StoreLockedError& e) {
        // A double tap on the icon: the open window comes to the front and this start ends quietly.
        if (settings.headless || !RingRunningApp(settings.dataDir)) return cannotStart(e);
        err << "crayvelle: already open; its window was brought to the front\n";
        return ExitCode::Ok;
    } catch (const std::exception& e) {
        return cannotStart(e);
    }
    if (!audio.problem.empty()) services->GetLog().Write("No sound: " + audio.problem);
    std::optional<InstanceBell> bell = ListenForSecondStarts(settings, services->GetLog());
    return RunWithServices(*services, settings, script, controllers, err, showProblem, bell ? &*bell : nullptr);
}

}  // namespace

int RunApp(const std::vector<std::string>& arguments, const ControllerRegistry& controllers, std::ostream& out,
           std::ostream& err, const ProblemBox& showProblem) {
    // A signal at any moment of the run ends it through the platform's close, never at once.
    const CloseSignals signals;
    try {
        return ToInt(Run(arguments, controllers, out, err, showProblem));
    } catch (const EarlyExit& exit) {
        return ToInt(exit.code);
    } catch (const std::exception& e) {
        err << "crayvelle: " << e.what() << "\n";
        return ToInt(ExitCode::Failure);
    }
}

}  // namespace crayvelle
