/*
 * Wraps each input line on its own, adding words to the current line while they fit. Words are
 * read with >>, so runs of spaces shrink to one and leading spaces go.
 */
#include "support/WrappedText.h"

#include <sstream>

namespace crayvelle {

namespace {

// Cuts a word longer than a line into pieces, each ending after its last '/' where it has one.
void AppendLongWord(std::string& line, std::string& out, std::string word, std::size_t columns) {
    while (word.size() > columns) {
        // With 10 columns, "/abc/def/ghi" is cut after its third slash into "/abc/def/" and "ghi".
        // A slash at the very start is passed over, as it would leave a line holding nothing else.
        // columns must be at least 1, or the word would never shrink.
        const std::size_t slash = word.rfind('/', columns - 1);
        const std::size_t cut = slash == std::string::npos || slash == 0 ? columns : slash + 1;
        out += word.substr(0, cut) + "\n";
        word.erase(0, cut);
    }
    // The remainder stays open as the current line, so the next word may still join it.
    line = word;
}

std::string WrapLine(const std::string& text, std::size_t columns) {
    std::istringstream words(text);
    std::string out, line, word;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() <= columns) {
            line += " " + word;
            continue;
        }
        if (!line.empty()) out += line + "\n";
        AppendLongWord(line, out, word, columns);
    }
    return out + line;
}

}  // namespace

std::string WrapText(const std::string& text, std::size_t columns) {
    std::istringstream lines(text);
    std::string out, line;
    for (bool first = true; std::getline(lines, line); first = false) out += (first ? "" : "\n") + WrapLine(line, columns);
    return out;
}

}  // namespace crayvelle
