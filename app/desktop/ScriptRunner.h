#pragma once
#include <functional>

#include "app/desktop/Script.h"
#include "backends/image_codecs/PngCodec.h"
#include "platform/PointerState.h"

namespace crayvelle {

class Engine;
class AudioRecorder;
class ColoringBookCanvas;

// Runs a parsed script on the engine: each input command is one frame of exactly 1/60 s,
// the other commands act between frames. A screen load requested before a command takes
// effect before the command looks at the screen, so a script that begins with load or
// open-picture starts right on that screen.
class ScriptRunner {
public:
    // sounds may be null when the run records no clips. closeRequested, when given, is asked
    // before every frame; once it says yes the run delivers the platform's close and ends.
    ScriptRunner(Engine& engine, const AudioRecorder* sounds, std::function<bool()> closeRequested = {});

    // Throws ScriptError naming the line of the step that failed; a SceneError (a broken
    // screen file met on the way) passes through unchanged.
    void Run(const Script& script);

private:
    void Execute(const ScriptCommand& command);
    void Do(const PointerCommand& command);
    void Do(const FramesCommand& command);
    void Do(const WaitCommand& command);
    void Do(const TapCommand& command);
    void Do(const CallCommand& command);
    void Do(const LoadCommand& command);
    void Do(const OpenPictureCommand& command);
    void Do(const ReplayCommand& command);
    void Do(const DumpCanvasCommand& command);
    void Do(const DumpBufferCommand& command);
    void Do(const ScreenshotCommand& command);
    void Do(const DumpStateCommand& command);
    void Do(const ExpectLogCommand& command);
    void Do(const ResizeCommand& command);
    void Do(const CloseCommand& command);

    void Frame();
    void Load(const std::string& scene);
    const ColoringBookCanvas& Canvas(const std::string& command) const;
    [[noreturn]] void Fail(const std::string& problem) const;

    Engine& engine;
    const AudioRecorder* sounds;
    std::function<bool()> closeRequested;
    PngCodec png;
    PointerState pointer;
    int line = 0;
};

}  // namespace crayvelle
