/*
 * Turns each frame's pointer state into script lines. Frames without pointer activity are only
 * counted, and the count is written just before the next line that needs it. Finish or RecordClose
 * therefore has to come last, or a trailing idle stretch is lost.
 */
#include "app/lib/Recorder.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/Controller.h"
#include "engine/Engine.h"
#include "paint_screen/ColoringBookManager.h"

namespace crayvelle {

Recorder::Recorder(std::ostream& out_, std::uint64_t seed, int width, int height, const std::string& startLine)
    : out(out_) {
    WriteLine("# seed " + std::to_string(seed));
    WriteLine("# screen " + std::to_string(width) + "x" + std::to_string(height));
    WriteLine(startLine);
}

void Recorder::RecordFrame(const PointerState& pointer) {
    // Pressed is tested before down, so a press frame that also has down set is written as a
    // press, not a move.
    const char* action = pointer.pressed ? "press" : pointer.released ? "release" : pointer.down ? "move" : nullptr;
    if (!action) {
        ++idleFrames;
        return;
    }
    // The idle frames came earlier, so their line goes first: three idle frames and then a press
    // give "frames 3" followed by the press line.
    Finish();
    WriteLine(std::string(action) + " " + FormatCoordinate(pointer.position.x) + " " +
              FormatCoordinate(pointer.position.y));
}

void Recorder::Finish() {
    // With nothing pending no line is written, so a call after RecordClose is harmless to the
    // script.
    if (idleFrames == 0) return;
    WriteLine("frames " + std::to_string(idleFrames));
    idleFrames = 0;
}

void Recorder::RecordClose() {
    Finish();
    WriteLine("close");
}

void Recorder::WriteLine(const std::string& line) { out << line << '\n' << std::flush; }

std::string StartLine(const Engine& engine) {
    for (Controller* controller : engine.Controllers())
        if (dynamic_cast<const ColoringBookManager*>(controller))
            return "open-picture " + std::to_string(ColoringBookCanvas::maskTexIndex) + " " + ColoringBookCanvas::ID;
    return "load " + engine.ActiveSceneName();
}

std::string FormatCoordinate(float value) {
    // The shortest round-trip form of a float never needs more than 16 characters.
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
#else
    // Without floating-point to_chars (the browser build's libc++): the fewest digits that
    // read back as the same float; nine always do.
    for (int digits = 1; digits < 9; ++digits) {
        // For example, 0.5 stops at one digit and 640.25 at five.
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
#endif
}

}  // namespace crayvelle
