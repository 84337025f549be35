#include "backends/web/PagePrinter.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/MemoryLog.h"

namespace crayvelle {
namespace {

// The user sees this same text whether the function is absent or throws; the log carries the
// difference.
constexpr const char* kCannotPrint = "This browser cannot print the picture. Try another browser.";

// clang-format off
// The page's part (web/page/page.js) stands in: it keeps what it is handed.
EM_JS(void, PageKeepsWhatItIsHanded, (), {
    Module.handed = null;
    Module.crayvellePrint = (rgba, width, height, title) => { Module.handed = {rgba: rgba, width: width, height: height, title: title}; };
});
EM_JS(void, PageWithoutPrinting, (), { delete Module.crayvellePrint; });
// The text becomes a JavaScript string before the function is installed, so the later throw does
// not read the C++ pointer.
EM_JS(void, PageThatThrows, (const char* text), {
    const message = UTF8ToString(text);
    Module.crayvellePrint = () => { throw new Error(message); };
});
// This means something once PageKeepsWhatItIsHanded has set the field to null; a field never set
// is undefined and would count as handed.
EM_JS(int, Handed, (), { return Module.handed !== null; });
EM_JS(int, HandedWidth, (), { return Module.handed.width; });
EM_JS(int, HandedHeight, (), { return Module.handed.height; });
EM_JS(int, HandedLength, (), { return Module.handed.rgba.length; });
// Writes the full handed length into C++ memory, so the target must hold HandedLength() bytes, as
// HandedBytes arranges.
EM_JS(void, CopyHanded, (std::uint8_t* to), { HEAPU8.set(Module.handed.rgba, to); });
EM_JS(int, HandedTitleIs, (const char* title), { return Module.handed.title === UTF8ToString(title); });
// clang-format on

std::vector<std::uint8_t> HandedBytes() {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(HandedLength()));
    CopyHanded(bytes.data());
    return bytes;
}

bool HasLine(const MemoryLog& log, const std::string& part) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(PagePrinter, HandsThePictureItsSizeAndTitleToThePageAndSaysThePrintWindowIsOpen) {
    PageKeepsWhatItIsHanded();
    MemoryLog log;
    PagePrinter printer(log);
    std::vector<std::uint8_t> picture(3 * 2 * 4);
    // The 24 bytes run from 0 to 253 without repeating, so a swapped channel or moved row would
    // show.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(11 * i);

    const PrintOutcome outcome = printer.Print(picture, 3, 2, "ColoringList3 \"cat\"");

    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(outcome.message, "The print window is open.");
    // The getters below read fields of the handed object and would throw in JavaScript if it were
    // still null.
    ASSERT_TRUE(Handed());
    EXPECT_EQ(HandedWidth(), 3);
    EXPECT_EQ(HandedHeight(), 2);
    EXPECT_TRUE(HandedTitleIs("ColoringList3 \"cat\""));
    EXPECT_EQ(HandedBytes(), picture);
    EXPECT_TRUE(HasLine(log, "Print: \"ColoringList3 \"cat\"\" (3x2) shown in the browser's print window"));
}

TEST(PagePrinter, APageThatCannotPrintIsNotSentAndTheLogSaysWhy) {
    MemoryLog log;
    PagePrinter printer(log);
    const std::vector<std::uint8_t> picture(4, 255);

    PageWithoutPrinting();
    const PrintOutcome without = printer.Print(picture, 1, 1, "Cat");
    PageThatThrows("the canvas is too large for this browser");
    const PrintOutcome refused = printer.Print(picture, 1, 1, "Cat");

    for (const PrintOutcome& outcome : {without, refused}) {
        EXPECT_FALSE(outcome.sent);
        EXPECT_EQ(outcome.message, kCannotPrint);
    }
    EXPECT_TRUE(HasLine(log, "Print: \"Cat\" (1x1) not shown to print: the page has no print-only picture"));
    EXPECT_TRUE(HasLine(log, "Print: \"Cat\" (1x1) not shown to print: the canvas is too large for this browser"));
}

TEST(PagePrinter, APictureWhoseBytesDoNotFitItsSizeIsNotHandedToThePage) {
    PageKeepsWhatItIsHanded();
    MemoryLog log;
    PagePrinter printer(log);
    const std::vector<std::uint8_t> picture(4 * 4, 255);

    // The picture has 16 bytes. 3x2 needs 24 and 0x0 needs none, but -2 * -2 * 4 is exactly 16, so
    // comparing the product with the byte count is not enough to refuse negative sizes.
    for (const auto& [width, height] : {std::pair{3, 2}, std::pair{0, 0}, std::pair{-2, -2}}) {
        const PrintOutcome outcome = printer.Print(picture, width, height, "Cat");
        EXPECT_FALSE(outcome.sent);
        EXPECT_EQ(outcome.message, "The picture could not be made ready to print. Try again.");
        EXPECT_TRUE(HasLine(log, "Print: \"Cat\" (" + std::to_string(width) + "x" + std::to_string(height) +
                                     ") cannot be shown to print: the picture's bytes do not fit its size"));
    }
    // Still null from the start of the test, so none of the three calls reached the page.
    EXPECT_FALSE(Handed());
}

}  // namespace
}  // namespace crayvelle
