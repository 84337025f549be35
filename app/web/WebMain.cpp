// Crayvelle in a page: the page's script calls WebFrame once per animation frame, WebStore
// when the page is hidden or closed and WebBack on the browser's back gesture; the run itself
// is the desktop's.
#include <emscripten.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/AppServices.h"
#include "app/lib/CommandLine.h"
#include "app/lib/ControllerSetup.h"
#include "app/lib/RunSettings.h"
#include "app/lib/StartedEngine.h"
#include "app/lib/WindowedSession.h"
#include "app/web/WebBackend.h"
#include "backends/web/WebDisplay.h"
#include "engine/SceneError.h"

namespace crayvelle {

namespace {

// Mounted on IndexedDB by the page before main runs.
constexpr const char* kDataDir = "/crayvelle";
// The assets are packed in at /assets, where a program in "/" finds them beside it.
constexpr const char* kProgramDir = "/";
constexpr const char* kHomeHandler = "OnHomeButtonClicked";

// clang-format off
EM_JS(void, PageFailed, (const char* text), {
    const message = UTF8ToString(text);
    console.error(message);
    if (Module.crayvelleFailed) Module.crayvelleFailed(message);
});
// clang-format on

// The options of the desktop's command line that a page takes, from its address.
RunSettings PageSettings(const std::vector<std::string>& arguments) {
    CommandLine line = ParseCommandLine(arguments);
    if (line.help || line.headless || line.fullscreen || line.script || line.frames || line.record || line.dataDir)
        throw CommandLineError("a page takes only seed, scenes, start, permissions and ads");
    line.dataDir = kDataDir;
    return ResolveRunSettings(line, [](const std::string&) { return std::optional<std::string>(); }, kProgramDir,
                              std::chrono::system_clock::now());
}

class PageRun {
public:
    // The log goes to the browser console.
    explicit PageRun(const RunSettings& settings)
        : services(RunPlace{settings.dataDir, settings.seed, std::cout, settings.permissions, settings.ads}, WebBackend()),
          engine(services, settings, display.Width(), display.Height(), AppControllers()) {
        session.emplace(engine.Get(), display, settings, nullptr);
    }

    bool Frame(float elapsed) { return session->Step(elapsed); }

    // The page hidden or closed: store what home stores and flush, and go on if the child returns.
    void Store() { engine.Get().PlatformClosing(); }

    // The back gesture on a picture being painted acts as its home button; elsewhere it is the browser's.
    bool Back() {
        if (!engine.Get().Handlers().Has(kHomeHandler)) return false;
        engine.Get().CallHandler(kHomeHandler, {});
        return true;
    }

    Log& GetLog() { return services.GetLog(); }

private:
    WebDisplay display;
    AppServices services;
    StartedEngine engine;
    std::optional<WindowedSession> session;
};

std::unique_ptr<PageRun> run;

void Stop(const std::string& what) {
    if (run) run->GetLog().Write(what);
    PageFailed(what.c_str());
    run.reset();
}

}  // namespace

}  // namespace crayvelle

using crayvelle::run;
using crayvelle::Stop;

// Runs one frame that advances time by elapsed seconds; 0 once the run has ended.
extern "C" EMSCRIPTEN_KEEPALIVE int WebFrame(double elapsed) {
    if (!run) return 0;
    try {
        if (run->Frame(static_cast<float>(elapsed))) return 1;
        run.reset();
    } catch (const std::exception& e) {
        Stop(std::string("Stopped: ") + e.what());
    }
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebStore() {
    if (!run) return;
    try {
        run->Store();
    } catch (const std::exception& e) {
        Stop(std::string("Stopped: ") + e.what());
    }
}

// 1 when the painting screen took the back gesture as home.
extern "C" EMSCRIPTEN_KEEPALIVE int WebBack() {
    if (!run) return 0;
    try {
        return run->Back() ? 1 : 0;
    } catch (const std::exception& e) {
        Stop(std::string("Stopped: ") + e.what());
    }
    return 0;
}

int main(int argc, char** argv) {
    try {
        run = std::make_unique<crayvelle::PageRun>(crayvelle::PageSettings({argv + 1, argv + argc}));
    } catch (const crayvelle::CommandLineError& e) {
        Stop(std::string("Bad page address: ") + e.what());
    } catch (const crayvelle::SceneError& e) {
        Stop(std::string("Broken screen: ") + e.what());
    } catch (const std::exception& e) {
        Stop(std::string("Stopped: ") + e.what());
    }
    return 0;
}
