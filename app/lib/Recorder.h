#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/PointerState.h"

namespace crayvelle {

class Engine;

// Writes a session's input as a script that replays it: "# seed N" and "# screen WxH"
// first, then the line that puts the app where the recording began, then one line per
// frame with the pointer down or changing (press, move, release) and "frames N" for each
// idle stretch between, and "close" when the window closed. Every line is flushed at once so a crash keeps the recording.
class Recorder {
public:
    Recorder(std::ostream& out, std::uint64_t seed, int width, int height, const std::string& startLine);

    // One frame's pointer state, as the engine got it.
    void RecordFrame(const PointerState& pointer);
    // Writes the idle stretch still pending.
    void Finish();
    // The window closed: the replay ends the same way, with "close".
    void RecordClose();

private:
    void WriteLine(const std::string& line);

    std::ostream& out;
    int idleFrames = 0;
};

// The script line that reaches the screen the engine shows now: open-picture with the
// picture selection on the painting screen, load elsewhere.
std::string StartLine(const Engine& engine);

// A coordinate in the shortest form that reads back to the same float.
std::string FormatCoordinate(float value);

}  // namespace crayvelle
