/*
 * Carries out a parsed script against the engine, one step after another, running frames of a
 * fixed length. Run passes each command to Execute, which picks the Do overload for its type;
 * pointer commands, frames, wait, tap and replay go through Frame, the one place here that
 * advances the engine. The pointer state is a member shared between steps, so a press holds until
 * a release. A step's failure, SceneError aside, ends the run with a ScriptError carrying its
 * line; a close request or a quit ends it without an error.
 */
#include "app/desktop/ScriptRunner.h"

#include <fstream>

#include "app/lib/ReplayOpening.h"
#include "app/desktop/ScriptError.h"
#include "app/desktop/StateDump.h"
#include "app/lib/FrameTiming.h"
#include "engine/Controller.h"
#include "engine/Engine.h"
#include "paint_screen/ColoringBookManager.h"
#include "platform/Log.h"
#include "support/FileBytes.h"

namespace crayvelle {

namespace {

constexpr const char* kPaintScene = "PaintScene";

// Thrown between frames when the platform asks the run to close; ends the script.
struct PlatformClose {};

void WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the one test below catches a failed open, write or flush.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file);
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine_, const AudioRecorder* sounds_, std::function<bool()> closeRequested_)
    : engine(engine_), sounds(sounds_), closeRequested(std::move(closeRequested_)) {}

void ScriptRunner::Run(const Script& script) {
    for (const ScriptStep& step : script) {
        line = step.line;
        try {
            Execute(step.command);
        } catch (const PlatformClose&) {
            engine.PlatformClosing();
            return;
        } catch (const ScriptError&) {
            // Already carries its line number; passing it to Fail below would put "line N: " in
            // front twice.
            throw;
        } catch (const SceneError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(e.what());
        }
        // The quit handler ends a headless run as it ends the windowed app.
        if (engine.QuitRequested()) {
            if (Log* log = engine.GetServices().log)
                log->Write("The app quit at line " + std::to_string(line) + "; the rest of the script is not run");
            return;
        }
    }
}

void ScriptRunner::Execute(const ScriptCommand& command) {
    bool selectsScreen = std::holds_alternative<LoadCommand>(command) ||
                         std::holds_alternative<OpenPictureCommand>(command) ||
                         std::holds_alternative<ReplayCommand>(command);
    // A screen change asked for in an earlier step, for example by a called handler, takes effect
    // before this step looks at the screen. The three commands that choose a screen themselves
    // skip this.
    if (!selectsScreen) engine.ApplyPendingLoad();
    std::visit([this](const auto& c) { Do(c); }, command);
}

void ScriptRunner::Fail(const std::string& problem) const { throw ScriptError(line, problem); }

void ScriptRunner::Frame() {
    if (closeRequested && closeRequested()) throw PlatformClose{};
    engine.RunFrame(pointer, kFixedFrameTime);
    // pressed and released last a single frame, while down and the position stay: after press,
    // frames 3 runs three frames with the pointer held and no new press.
    pointer.pressed = false;
    pointer.released = false;
}

void ScriptRunner::Do(const PointerCommand& command) {
    pointer.position = command.position;
    pointer.pressed = command.action == PointerAction::Press;
    pointer.released = command.action == PointerAction::Release;
    pointer.down = command.action != PointerAction::Release;
    Frame();
}

void ScriptRunner::Do(const FramesCommand& command) {
    for (int i = 0; i < command.count; ++i) Frame();
}

// With the clock at 2 s, wait 0.5 runs frames until it reads 2.5 or more; wait 0 runs none.
void ScriptRunner::Do(const WaitCommand& command) {
    // The same test as a routine waiting for seconds, so both agree on when time is up.
    float resumeAt = engine.Clock().Time() + command.seconds;
    while (engine.Clock().Time() < resumeAt) Frame();
}

void ScriptRunner::Do(const TapCommand& command) {
    SceneObject* object = engine.FindLiveObject(command.name);
    if (!object)
        Fail("tap: no live object named \"" + command.name + "\" on screen \"" + engine.ActiveSceneName() + "\"");
    std::optional<Rect> rect = engine.ScreenRectOf(*object);
    if (!rect) Fail("tap: object \"" + command.name + "\" has no place on the screen (no rectangle or renderer)");
    // A rectangle at x 100 with width 40 is tapped at x 120. The point is taken once, so the
    // release lands there even if the object moves during the press frame.
    Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    Do(PointerCommand{PointerAction::Press, centre});
    Do(PointerCommand{PointerAction::Release, centre});
}

void ScriptRunner::Do(const ResizeCommand& command) { engine.SetScreenSize(command.width, command.height); }

void ScriptRunner::Do(const CallCommand& command) {
    std::string problem = engine.Handlers().CheckArgument(command.handler, command.argument);
    if (!problem.empty()) Fail("call: " + problem + " on screen \"" + engine.ActiveSceneName() + "\"");
    engine.CallHandler(command.handler, command.argument);
}

void ScriptRunner::Load(const std::string& scene) {
    engine.LoadScene(scene);
    engine.ApplyPendingLoad();
}

void ScriptRunner::Do(const LoadCommand& command) { Load(command.scene); }

void ScriptRunner::Do(const OpenPictureCommand& command) {
    // The choice is handed over in static fields, which must be set before Load, since Load
    // changes the screen at once.
    ColoringBookCanvas::maskTexIndex = command.maskTexIndex;
    ColoringBookCanvas::ID = command.id;
    Load(kPaintScene);
}

// The replay opens the painting screen on the log's page and runs frames until it has played
// everything; a picture without a usable log fails the script after its log line.
void ScriptRunner::Do(const ReplayCommand& command) {
    const ColoringBookManager* painting = OpenReplay(engine, command.key, true);
    if (!painting) Fail("replay: picture " + command.key + " has no replay");
    while (!painting->replay->Done()) Frame();
}

const ColoringBookCanvas& ScriptRunner::Canvas(const std::string& command) const {
    if (const ColoringBookManager* manager = PaintingScreen(engine)) return manager->canvas;
    Fail(command + ": screen \"" + engine.ActiveSceneName() + "\" has no painting canvas");
}

// The test is case-sensitive: only a name ending in ".png" is encoded, and "a.PNG" gets the raw
// pixel bytes.
void ScriptRunner::Do(const DumpCanvasCommand& command) {
    const ColoringBookCanvas& canvas = Canvas("dump-canvas");
    if (command.file.ends_with(".png"))
        png.EncodeFile({canvas.texWidth, canvas.texHeight, 4, canvas.pixels}, command.file);
    else
        WriteFileBytes(command.file, canvas.pixels);
}

void ScriptRunner::Do(const DumpBufferCommand& command) {
    const std::optional<Bytes> buffer = FindCanvasBuffer(Canvas("dump-buffer"), command.buffer);
    if (!buffer) Fail("dump-buffer: " + command.name + " does not exist yet");
    WriteFileBytes(command.file, *buffer);
}

void ScriptRunner::Do(const ScreenshotCommand& command) {
    // The picture is the last frame drawn; no new one is run, so a change made since then, by call
    // for instance, is not in it.
    if (engine.Clock().FrameCount() == 0) Fail("screenshot: no frame has run yet");
    png.EncodeFile(PixelView::Of(engine.LastFrame()), command.file);
}

void ScriptRunner::Do(const DumpStateCommand& command) {
    WriteText(command.file, StateDump(engine, sounds).dump(2) + "\n");
}

void ScriptRunner::Do(const ExpectLogCommand& command) {
    const Log* log = engine.GetServices().log;
    if (log)
        for (const std::string& logLine : log->Lines())
            if (logLine.find(command.text) != std::string::npos) return;
    Fail("expect-log: no log line so far contains \"" + command.text + "\"");
}

// No exception is needed to stop the script here, because the parser allows no step after close.
void ScriptRunner::Do(const CloseCommand&) { engine.PlatformClosing(); }

}  // namespace crayvelle
