#pragma once
#include <string>

#include "platform/ExportService.h"
#include "platform/Log.h"

namespace crayvelle {

// The page's exports: each file is handed to the parent as a download (or to the share sheet
// where the browser can share files); the page also gets a "crayvelle-export" event with it.
class DownloadExport : public ExportService {
public:
    explicit DownloadExport(Log& log) : log(log) {}

    bool Export(const std::string& name, std::span<const std::uint8_t> bytes) override;
    std::string Place() const override { return "this browser's downloads"; }
    std::string LastWritten() const override { return lastWritten; }
    // A page cannot open the browser's downloads; the browser shows each download itself.
    bool OpensPlace() const override { return false; }
    void OpenPlace() override {}

private:
    Log& log;
    std::string lastWritten;
};

}  // namespace crayvelle
