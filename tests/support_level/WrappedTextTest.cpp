/*
 * Wraps sample texts to 14 columns and compares the result, line breaks included.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/WrappedText.h"

namespace crayvelle {
namespace {

TEST(WrappedTextTest, LinesBreakAtSpacesAndLongPathsAfterASlash) {
    struct Case {
        const char* name;
        std::string text;
        std::string wrapped;
    };
    const Case cases[]{
        {"short", "6 of 9 kept.", "6 of 9 kept."},
        {"at spaces", "The saved pictures were damaged.", "The saved\npictures were\ndamaged."},
        {"a path", "kept as /home/kid/.local/share/x.db", "kept as\n/home/kid/\n.local/share/\nx.db"},
        {"no slash to break at", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmn\nopqrstuvwxyz"},
        {"paragraphs stay", "One.\n\nTwo.", "One.\n\nTwo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A space wins over a slash: "kept as /home/" would just fit in 14, yet the path starts a
        // new line. With neither to break at, the word is cut after 14 letters.
        const std::string wrapped = WrapText(c.text, 14);
        EXPECT_EQ(wrapped, c.wrapped);
    }
}

}  // namespace
}  // namespace crayvelle
