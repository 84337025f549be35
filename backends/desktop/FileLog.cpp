/*
 * Sends each line to the console, then to the file if the constructor used opened one, then to
 * memory.
 */
#include "backends/desktop/FileLog.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace crayvelle {

FileLog::FileLog(const std::filesystem::path& dataDirectory, std::ostream& console_)
    : console(console_), file(dataDirectory / fileName, std::ios::app | std::ios::binary) {
    if (!file)
        throw std::runtime_error("cannot open the log file " + (dataDirectory / fileName).string() + ": " +
                                 std::strerror(errno));
}

void FileLog::Write(std::string_view line) {
    console << line << '\n' << std::flush;
    if (file.is_open()) file << line << '\n' << std::flush;
    // Stored as a string of its own, because the view's text need not outlive the call.
    lines.emplace_back(line);
}

}  // namespace crayvelle
