#pragma once
#include "platform/Printer.h"

namespace crayvelle {

class Log;

// Prints through the browser's print window: the page shows the picture alone when printed
// (web/page/page.js, Module.crayvellePrint), fitted to the page the parent chooses there.
class PagePrinter : public Printer {
public:
    explicit PagePrinter(Log& log) : log(log) {}
    PrintOutcome Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) override;

private:
    Log& log;
};

}  // namespace crayvelle
