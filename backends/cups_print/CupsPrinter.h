#pragma once
#include <filesystem>
#include <functional>

#include "backends/cups_print/Paper.h"
#include "platform/Printer.h"

namespace crayvelle {

class Log;

// Prints through CUPS: the picture as a one-page PDF in the temporary folder, handed to `lp`
// (found on PATH) for the default printer, and removed once lp has it. Each failure says in
// the outcome what a parent can do, and in the log what failed. Waits for lp, which only
// hands the file to the print queue.
class CupsPrinter : public Printer {
public:
    CupsPrinter(Log& log, std::filesystem::path temporaryFolder, std::function<Paper()> paper)
        : log(log), temporaryFolder(std::move(temporaryFolder)), paper(std::move(paper)) {}

    PrintOutcome Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) override;

private:
    PrintOutcome Hand(const std::filesystem::path& pdf, const std::string& title, const std::string& what);

    Log& log;
    std::filesystem::path temporaryFolder;
    std::function<Paper()> paper;
};

}  // namespace crayvelle
