/*
 * Passes a picture to the page's print function and turns the result into a log line and a message
 * for the parent. Print checks the pixel count, then ProblemShowing calls the script, which
 * reports back through a text buffer where empty means success.
 */
#include "backends/web/PagePrinter.h"

#include <emscripten.h>

#include "platform/ImageCodec.h"
#include "platform/Log.h"

namespace crayvelle {

namespace {

// clang-format off
// Writes what went wrong into problem, or nothing once the print window is asked for.
EM_JS(void, ShowPrintWindow, (const std::uint8_t* rgba, int width, int height, const char* title, char* problem, int room), {
    try {
        if (!Module.crayvellePrint) throw new Error("the page has no print-only picture");
        // slice copies the pixels out of the program's memory, so the page's copy stays valid
        // after rgba is freed.
        Module.crayvellePrint(HEAPU8.slice(rgba, rgba + width * height * 4), width, height, UTF8ToString(title));
    } catch (error) {
        // The fallback word keeps a failure from looking like success when the error has no text.
        // Long messages are cut to fit room, end zero included.
        stringToUTF8(String(error && error.message ? error.message : error) || "unknown", problem, room);
    }
});
// clang-format on

std::string ProblemShowing(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) {
    // Starts empty because the script writes here only on failure.
    char problem[512] = "";
    ShowPrintWindow(rgba.data(), width, height, title.c_str(), problem, sizeof problem);
    return problem;
}

}  // namespace

PrintOutcome PagePrinter::Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) {
    const std::string what = "\"" + title + "\" (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    // The script reads width * height * 4 bytes from rgba, so a mismatch must stop here.
    if (!PixelView{width, height, 4, rgba}.IsConsistent()) {
        log.Write("Print: " + what + " cannot be shown to print: the picture's bytes do not fit its size");
        return {false, "The picture could not be made ready to print. Try again."};
    }
    const std::string problem = ProblemShowing(rgba, width, height, title);
    if (!problem.empty()) {
        log.Write("Print: " + what + " not shown to print: " + problem);
        return {false, "This browser cannot print the picture. Try another browser."};
    }
    log.Write("Print: " + what + " shown in the browser's print window");
    return {true, "The print window is open."};
}

}  // namespace crayvelle
