#pragma once
// A stand-in for CUPS's lp, first on PATH while it lives: it keeps the arguments it gets, one a
// line, and a copy of the file it is given (its last argument), prints answer and ends as
// ending says ("exit 0", "exit 1", "kill -KILL $$").
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ScopedEnvironment.h"

namespace crayvelle::test {

class StandInLp {
public:
    StandInLp(const std::filesystem::path& folder, const std::string& answer, const std::string& ending)
        : kept(folder), path("PATH", Write(folder, answer, ending).c_str()) {}

    bool Ran() const { return std::filesystem::exists(kept / "arguments"); }
    std::filesystem::path Received() const { return kept / "received.pdf"; }
    std::vector<std::string> Arguments() const {
        std::ifstream in(kept / "arguments");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    // Gives the PATH that finds it first and the usual programs after it.
    static std::string Write(const std::filesystem::path& folder, const std::string& answer, const std::string& ending) {
        std::filesystem::create_directories(folder / "bin");
        const std::filesystem::path lp = folder / "bin" / "lp";
        std::ofstream(lp) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$@\" > '" << (folder / "arguments").string() << "'\n"
                          << "for file; do :; done\n"
                          << "cp \"$file\" '" << (folder / "received.pdf").string() << "'\n"
                          << "echo '" << answer << "'\n"
                          << ending << "\n";
        chmod(lp.c_str(), 0755);
        return (folder / "bin").string() + ":/usr/bin:/bin";
    }

    std::filesystem::path kept;
    ScopedEnvironment path;
};

}  // namespace crayvelle::test
