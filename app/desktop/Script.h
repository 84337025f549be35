#pragma once
#include <string>
#include <variant>
#include <vector>

#include "app/lib/CanvasBuffer.h"
#include "engine/Button.h"
#include "platform/Vectors.h"

namespace crayvelle {

// The commands of a script, as documented in docs/scripting.md.
enum class PointerAction { Press, Move, Release };

struct PointerCommand {
    PointerAction action;
    Vector2 position;
};
struct FramesCommand {
    int count;
};
struct WaitCommand {
    float seconds;
};
struct TapCommand {
    std::string name;
};
struct CallCommand {
    std::string handler;
    HandlerArgument argument;
};
struct LoadCommand {
    std::string scene;
};
struct OpenPictureCommand {
    int maskTexIndex;
    std::string id;
};
struct ReplayCommand {
    std::string key;
};
struct DumpCanvasCommand {
    std::string file;
};
struct DumpBufferCommand {
    std::string name;  // as written, for messages
    CanvasBufferName buffer;
    std::string file;
};
struct ScreenshotCommand {
    std::string file;
};
struct DumpStateCommand {
    std::string file;
};
struct ExpectLogCommand {
    std::string text;
};
// The window resized or the tablet turned: the screen takes this size before the next frame.
struct ResizeCommand {
    int width;
    int height;
};
// The platform's close request, as a window close delivers it; it ends the run.
struct CloseCommand {};

using ScriptCommand = std::variant<PointerCommand, FramesCommand, WaitCommand, TapCommand, CallCommand, LoadCommand,
                                   OpenPictureCommand, ReplayCommand, DumpCanvasCommand, DumpBufferCommand,
                                   ScreenshotCommand, DumpStateCommand, ExpectLogCommand, ResizeCommand, CloseCommand>;

struct ScriptStep {
    int line;  // 1-based line in the script file
    ScriptCommand command;
};

using Script = std::vector<ScriptStep>;

}  // namespace crayvelle
