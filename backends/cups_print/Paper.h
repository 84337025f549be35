#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace crayvelle {

// A sheet of paper, upright, in PDF points (1/72 inch).
struct Paper {
    std::string name;
    double width = 0;
    double height = 0;
};

Paper A4Paper();
Paper LetterPaper();

// The system's paper as libpaper reads it: $PAPERSIZE (given as variable), else the first word
// of the papersize file (/etc/papersize). Letter when that says so, else A4, the paper of most
// of the world.
Paper SystemPaper(const std::optional<std::string>& variable, const std::filesystem::path& papersizeFile);

}  // namespace crayvelle
