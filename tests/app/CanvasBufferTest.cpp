/*
 * Checks the two steps that lead from a text such as "undoPixels[1]" to a canvas's bytes.
 * ParseCanvasBufferName accepts or refuses the text and extracts the snapshot index, and
 * FindCanvasBuffer then looks the parsed name up in a canvas. A well-formed name can therefore
 * still find nothing.
 */
#include "app/lib/CanvasBuffer.h"

#include <gtest/gtest.h>

namespace crayvelle {
namespace {

TEST(CanvasBufferTest, NamesEveryByteArray) {
    struct Case {
        std::string text;
        bool known;
        // Set only for an indexed undo name: "undoPixels[12]" gives 12.
        std::optional<std::size_t> snapshot;
    };
    const std::vector<Case> cases{
        {"pixels", true, {}},          {"maskPixels", true, {}},          {"lockMaskPixels", true, {}},
        {"patternBrushBytes", true, {}}, {"stickerBytes", true, {}},      {"sprayModeBrushBytes", true, {}},
        {"undoPixels[0]", true, 0},    {"undoPixels[12]", true, 12},      {"undoPixels", false, {}},
        {"undoPixels[]", false, {}},   {"undoPixels[x]", false, {}},      {"undoPixels[1", false, {}},
        {"undoPixels[+1]", false, {}}, {"undoPixels[ 1]", false, {}},     {"Pixels", false, {}},
        {"texWidth", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto name = ParseCanvasBufferName(c.text);
        ASSERT_EQ(name.has_value(), c.known);
        if (name) {
            EXPECT_EQ(name->snapshot, c.snapshot);
        }
    }
}

TEST(CanvasBufferTest, FindsWhatExistsAndCountsEmptyAsMissing) {
    ColoringBookCanvas canvas;
    canvas.texWidth = 1;
    canvas.texHeight = 1;
    canvas.ResetHistory();
    // Gives snapshot 0 bytes that differ from the pixels set next. PushHistory then stores those
    // pixels as snapshot 1, so a mixed-up index would show, and index 2 is the first one missing.
    canvas.undoPixels.ReplaceFirst({5, 6, 7, 8});
    canvas.pixels = {1, 2, 3, 4};
    canvas.PushHistory();
    canvas.stickerBytes = {9};
    auto find = [&](const std::string& text) { return FindCanvasBuffer(canvas, *ParseCanvasBufferName(text)); };
    EXPECT_EQ(find("pixels"), canvas.pixels);
    EXPECT_EQ(find("stickerBytes"), canvas.stickerBytes);
    EXPECT_EQ(find("undoPixels[0]"), (Bytes{5, 6, 7, 8}));
    EXPECT_EQ(find("undoPixels[1]"), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(find("maskPixels"), std::nullopt);
    EXPECT_EQ(find("undoPixels[2]"), std::nullopt);
}

}  // namespace
}  // namespace crayvelle
