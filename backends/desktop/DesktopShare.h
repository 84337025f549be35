#pragma once
#include "platform/Log.h"
#include "platform/ShareService.h"
#include "backends/desktop/DataDirectory.h"

namespace crayvelle {

// The share sheet of a desktop run: there is none, so each request is logged by file name and
// subject, and appended in full to share-requests.txt in the data directory for tests to read.
class DesktopShare : public ShareService {
public:
    static constexpr const char* requestsFileName = "share-requests.txt";

    DesktopShare(const DataDirectory& dataDirectory, Log& log);

    // One line per request: path, subject and text separated by tabs, with line feeds, tabs
    // and backslashes in them written as \n, \t and \\.
    void ShareFile(const std::string& path, const std::string& subject, const std::string& text) override;

private:
    std::filesystem::path requestsFile;
    Log& log;
};

}  // namespace crayvelle
