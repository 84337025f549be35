// A port's starting point: the app on the template's display and services, which log each
// function a port has still to write. Takes the desktop's options; "--headless --frames N"
// says how many frames run on the display (the template's display never closes).
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/lib/AppServices.h"
#include "app/lib/CommandLine.h"
#include "app/lib/ControllerSetup.h"
#include "app/lib/FrameTiming.h"
#include "app/lib/ProgramDirectory.h"
#include "app/lib/StartedEngine.h"
#include "app/lib/WindowedSession.h"
#include "app/template/TemplateBackend.h"
#include "backends/template/TemplateDisplay.h"

namespace crayvelle {

namespace {

void RunTemplate(const RunSettings& settings) {
    AppServices services(RunPlace{settings.dataDir, settings.seed, std::cerr, settings.permissions, settings.ads},
                         TemplateBackend());
    TemplateDisplay display(services.GetLog());
    StartedEngine engine(services, settings, display.Width(), display.Height(), AppControllers());
    WindowedSession session(engine.Get(), display, settings, nullptr);
    for (int frame = 0; frame < settings.frames && session.Step(kFixedFrameTime); ++frame) {
    }
}

}  // namespace

}  // namespace crayvelle

int main(int argc, char** argv) {
    using namespace crayvelle;
    try {
        CommandLine line = ParseCommandLine({argv + 1, argv + argc});
        RunTemplate(ResolveRunSettings(line, ProcessEnvironment(), ProgramDirectory(), std::chrono::system_clock::now()));
    } catch (const std::exception& e) {
        std::cerr << "template_app: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
