#pragma once
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace crayvelle {

// Writes each line to the console (standard error by default) and appends it to log.txt in
// the data directory, flushed at once so a crash keeps every line; also keeps the lines in memory.
class FileLog : public Log {
public:
    static constexpr const char* fileName = "log.txt";

    // Throws std::runtime_error naming the log file when it cannot be opened for appending.
    explicit FileLog(const std::filesystem::path& dataDirectory, std::ostream& console = std::cerr);
    // The console and memory only, for a data directory that cannot be written.
    explicit FileLog(std::ostream& console) : console(console) {}

    void Write(std::string_view line) override;
    const std::vector<std::string>& Lines() const override { return lines; }

private:
    std::ostream& console;
    std::ofstream file;
    std::vector<std::string> lines;
};

}  // namespace crayvelle
