/*
 * Checks the Base64 coder that stored pictures pass through, in both directions. Known pairs fix
 * the exact text, round trips cover every byte value and a full-size canvas, and a table of
 * malformed texts fixes what the decoder must refuse. Refusal is an empty optional, which differs
 * from the empty vector that empty text decodes to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/Base64.h"

namespace crayvelle {
namespace {

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, Rfc4648TestVectors) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The lengths 0 to 6 meet each remainder of a division by three twice or more, so endings with
    // no, one and two padding characters are all covered.
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(EncodeBase64(BytesOf(c.bytes)), c.text);
        EXPECT_EQ(DecodeBase64(c.text), BytesOf(c.bytes));
    }
}

TEST(Base64, TwoByOneCanvasIsTwelveCharactersAndBack) {
    // Eight bytes split into 3 + 3 + 2, so three groups of four characters come out and the last
    // one ends in a single '='.
    const std::vector<std::uint8_t> canvas{255, 0, 0, 255, 255, 255, 255, 255};
    const std::string text = EncodeBase64(canvas);
    EXPECT_EQ(text, "/wAA//////8=");
    EXPECT_EQ(DecodeBase64(text), canvas);
}

TEST(Base64, EveryByteValueAndAWholeCanvasRoundTrip) {
    std::vector<std::uint8_t> everyByte;
    for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(DecodeBase64(EncodeBase64(everyByte)), everyByte);

    std::vector<std::uint8_t> canvas(1024 * 576 * 4);
    // The factor 7 is odd, so the values run through all 256 before repeating, and the slow second
    // term shifts the pattern every 4093 bytes. A block decoded to the wrong place would therefore
    // be likely to differ.
    for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] = static_cast<std::uint8_t>(i * 7 + i / 4093);
    const std::string text = EncodeBase64(canvas);
    // 2359296 bytes divide evenly by three, giving 786432 groups or 3145728 characters, which is
    // why no padding may appear.
    EXPECT_EQ(text.size(), canvas.size() / 3 * 4);
    EXPECT_EQ(text.find('='), std::string::npos);
    EXPECT_EQ(DecodeBase64(text), canvas);
}

TEST(Base64, RejectsAnythingButStrictPaddedStandardText) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The last two texts differ from valid ones only in bits that carry no data: "Zh==" would give
    // the same byte as "Zg==", and "Zm9=" the same two as "Zm8=". Refusing them leaves one
    // accepted text for each byte sequence.
    const Case cases[] = {
        {"one character", "Z"},
        {"two characters", "Zg"},
        {"three characters", "Zg="},
        {"five characters", "Zm9vY"},
        {"character outside the alphabet", "Zm9*"},
        {"URL-safe alphabet", "Zm-_"},
        {"space", "Zm9v Zg=="},
        {"trailing line break", "Zm9v\n"},
        {"line break inside", "Zm9v\nZm9v"},
        {"non-ASCII byte", "Zm9\xC3"},
        {"NUL byte", std::string("Zm9\0", 4)},
        {"padding in a middle group", "Zg==Zm9v"},
        {"padding before data", "Zm=v"},
        {"three padding characters", "Z==="},
        {"only padding", "===="},
        {"padding first", "=Zm9"},
        {"data after padding in last group", "Zg=a"},
        {"non-zero bits under double padding", "Zh=="},
        {"non-zero bits under single padding", "Zm9="},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeBase64(c.text), std::nullopt) << c.name;
}

}  // namespace
}  // namespace crayvelle
