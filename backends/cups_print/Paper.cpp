/*
 * Gives paper sizes in PDF points and picks the system's one by name. The variable wins over the
 * file, and a name other than Letter leads to A4.
 */
#include "backends/cups_print/Paper.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>

namespace crayvelle {

namespace {

// A4's 210 mm come to about 595.28 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

std::string Lowered(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Lines starting with # are comments in libpaper's file.
std::string FirstWordOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string word;
    while (in >> word) {
        if (word[0] != '#') return word;
        // Drops the rest of a comment line, so "# default" followed by "letter" on the next line
        // gives "letter".
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return "";
}

}  // namespace

Paper A4Paper() { return {"A4", 210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre}; }

// 8.5 by 11 inches at 72 points each.
Paper LetterPaper() { return {"Letter", 612, 792}; }

Paper SystemPaper(const std::optional<std::string>& variable, const std::filesystem::path& papersizeFile) {
    // An empty variable counts as unset. A missing file gives an empty name, which ends as A4.
    const std::string name = variable && !variable->empty() ? *variable : FirstWordOf(papersizeFile);
    return Lowered(name) == "letter" ? LetterPaper() : A4Paper();
}

}  // namespace crayvelle
