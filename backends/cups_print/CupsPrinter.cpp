/*
 * Turns a picture into a PDF, puts it in a temporary file and has the lp command queue it. Print
 * covers making the file and Hand covers running lp; both end in a short text for the user and a
 * log line with the technical cause. The file exists just as long as Print's try block, which
 * includes the whole run of lp.
 */
#include "backends/cups_print/CupsPrinter.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "backends/cups_print/PicturePdf.h"
#include "support/ChildProcess.h"
#include "backends/cups_print/TemporaryFile.h"
#include "platform/Log.h"

namespace crayvelle {

namespace {

constexpr const char* kSent = "The picture is on its way to the printer.";
constexpr const char* kNotMade = "The picture could not be made ready to print. Try again.";
constexpr const char* kNoPrinting = "This computer cannot print yet. Add a printer in the computer's settings, then try again.";
constexpr const char* kNoPrinter = "No printer is set up. Add one in the computer's settings, then try again.";
constexpr const char* kRefused = "The printer did not take the picture. Check that it is on and set up, then try again.";

// Keeps a log entry to one line. Text that is empty or starts with a line break gives "no
// message".
std::string FirstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "no message" : line;
}

// CUPS's lp says "No default destination" with no printer chosen and "does not exist" for
// one that is gone.
bool NoPrinterSetUp(const std::string& output) {
    return output.find("destination") != std::string::npos || output.find("does not exist") != std::string::npos;
}

// A negative exit code stands for a program that gave no exit status of its own. An exit code of 1
// with the output "lp: error" gives "exited with 1: lp: error".
std::string EndOf(const ProgramEnd& end) {
    const std::string how = end.exitCode < 0 ? "was ended by a signal" : "exited with " + std::to_string(end.exitCode);
    return how + ": " + FirstLine(end.output);
}

}  // namespace

// The paper is asked for anew at each print, so a changed answer counts from the next picture on.
PrintOutcome CupsPrinter::Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) {
    const Paper sheet = paper();
    const std::string what = "\"" + title + "\" (" + std::to_string(width) + "x" + std::to_string(height) + ", on " + sheet.name + ")";
    try {
        // Lives until Hand has returned, and Hand waits for lp, so the file is there while lp
        // reads it. The PDF is made first: a PdfError leaves no file behind.
        const TemporaryFile file(temporaryFolder, ".pdf", PicturePdf({width, height, 4, rgba}, sheet, title));
        return Hand(file.Path(), title, what);
    } catch (const PdfError& e) {
        log.Write("Print: " + what + " cannot be made into a PDF: " + e.what());
    } catch (const std::system_error& e) {
        log.Write("Print: the PDF of " + what + " cannot be written: " + e.what());
    }
    // Reached only from the two handlers above, with nothing handed to lp.
    return {false, kNotMade};
}

PrintOutcome CupsPrinter::Hand(const std::filesystem::path& pdf, const std::string& title, const std::string& what) {
    // Each entry is an argument of its own and no shell reads them, so spaces or quotes in the
    // title need no escaping.
    const ProgramEnd end = RunToEnd({"lp", "-t", title, pdf.string()});
    // Comes before the look at the exit code, which tells nothing about lp when lp never started.
    if (end.startError != 0) {
        log.Write("Print: " + what + " not sent: cannot start lp (CUPS's printing command, in the package cups-client): " +
                  std::strerror(end.startError));
        return {false, kNoPrinting};
    }
    if (!end.Succeeded()) {
        log.Write("Print: " + what + " not sent: lp " + EndOf(end));
        return {false, NoPrinterSetUp(end.output) ? kNoPrinter : kRefused};
    }
    log.Write("Print: " + what + " sent to lp: " + FirstLine(end.output));
    return {true, kSent};
}

}  // namespace crayvelle
