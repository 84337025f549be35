/*
 * Records each share request twice, as a short log line and as a full line appended to a file,
 * with the fields escaped so that one request stays on one line.
 */
#include "backends/desktop/DesktopShare.h"

#include <fstream>

namespace crayvelle {

namespace {

// The backslash is escaped too, so the text can be read back without doubt: a real tab and a typed
// backslash followed by t come out differently. Carriage returns become \r in the same way.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

}  // namespace

DesktopShare::DesktopShare(const DataDirectory& dataDirectory, Log& log_)
    : requestsFile(dataDirectory.Root() / requestsFileName), log(log_) {}

void DesktopShare::ShareFile(const std::string& path, const std::string& subject, const std::string& text) {
    log.Write("Share: " + Escaped(std::filesystem::path(path).filename().string()) + ", subject \"" + Escaped(subject) +
              "\"");
    // Append mode keeps earlier requests, and binary mode writes line feeds unchanged.
    std::ofstream out(requestsFile, std::ios::app | std::ios::binary);
    out << Escaped(path) << '\t' << Escaped(subject) << '\t' << Escaped(text) << '\n';
    if (!out) log.Write("Share: cannot append to " + requestsFile.filename().string());
}

}  // namespace crayvelle
