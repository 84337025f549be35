/*
 * Feeds script text to ParseScript and compares the outcome with the steps or the error expected
 * for it. A good script becomes a list of steps in script order; a step holds its source line and
 * a variant of command structs, so a test names the struct with std::get before it reads any
 * field. A broken script ends in a ScriptError that carries the line and the problem. Scripts are
 * parsed here, not run, so the handlers, screens and output files they name need not exist.
 */
#include "app/desktop/ScriptParser.h"

#include <gtest/gtest.h>

#include "app/desktop/ScriptError.h"

namespace crayvelle {
namespace {

TEST(ScriptParserTest, ReadsEveryCommandWithItsLine) {
    Script script = ParseScript(
        "# a comment\n"
        "\n"
        "press 10.5 -3\r\n"
        "  move 1e2 20\n"
        "release 11 21\n"
        "frames 4\n"
        "wait 0.5\n"
        "tap Tap Me\n"
        "call SetNumber -7\n"
        "call SetFlag true\n"
        "call OnUndoButtonClicked\n"
        "load  PaintScene \n"
        "open-picture 3 ColoringList3\n"
        "dump-canvas out/canvas file.png\n"
        "dump-buffer undoPixels[2] snap.raw\n"
        "screenshot shot.png\n"
        "dump-state state.json\n"
        "expect-log Save screenshot  \n"
        "resize 800 1280\n");
    // Has to end the test on a mismatch, because the indexing below goes up to script[16].
    ASSERT_EQ(script.size(), 17u);
    EXPECT_EQ(script[0].line, 3);
    auto press = std::get<PointerCommand>(script[0].command);
    EXPECT_EQ(press.action, PointerAction::Press);
    EXPECT_EQ(press.position, (Vector2{10.5f, -3}));
    auto move = std::get<PointerCommand>(script[1].command);
    EXPECT_EQ(move.action, PointerAction::Move);
    EXPECT_EQ(move.position, (Vector2{100, 20}));
    EXPECT_EQ(std::get<PointerCommand>(script[2].command).action, PointerAction::Release);
    EXPECT_EQ(std::get<FramesCommand>(script[3].command).count, 4);
    EXPECT_EQ(std::get<WaitCommand>(script[4].command).seconds, 0.5f);
    // The name is the whole rest of the line, so it may contain spaces.
    EXPECT_EQ(std::get<TapCommand>(script[5].command).name, "Tap Me");
    // Variant equality also compares which alternative is held, so -7 must have been read as an
    // integer, and true in the next step as a flag.
    EXPECT_EQ(std::get<CallCommand>(script[6].command).argument, HandlerArgument(-7));
    EXPECT_EQ(std::get<CallCommand>(script[7].command).argument, HandlerArgument(true));
    auto plainCall = std::get<CallCommand>(script[8].command);
    EXPECT_EQ(plainCall.handler, "OnUndoButtonClicked");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(plainCall.argument));
    EXPECT_EQ(std::get<LoadCommand>(script[9].command).scene, "PaintScene");
    auto open = std::get<OpenPictureCommand>(script[10].command);
    EXPECT_EQ(open.maskTexIndex, 3);
    EXPECT_EQ(open.id, "ColoringList3");
    EXPECT_EQ(std::get<DumpCanvasCommand>(script[11].command).file, "out/canvas file.png");
    auto buffer = std::get<DumpBufferCommand>(script[12].command);
    // The bracketed number is split off the name: undoPixels[2] gives field undoPixels and
    // snapshot 2.
    EXPECT_EQ(buffer.buffer.field, "undoPixels");
    EXPECT_EQ(buffer.buffer.snapshot, 2u);
    EXPECT_EQ(buffer.file, "snap.raw");
    EXPECT_EQ(std::get<ScreenshotCommand>(script[13].command).file, "shot.png");
    EXPECT_EQ(std::get<DumpStateCommand>(script[14].command).file, "state.json");
    // Blanks at the end of the line are dropped, the one between the words stays.
    EXPECT_EQ(std::get<ExpectLogCommand>(script[15].command).text, "Save screenshot");
    EXPECT_EQ(script[15].line, 18);
    auto resize = std::get<ResizeCommand>(script[16].command);
    EXPECT_EQ(resize.width, 800);
    EXPECT_EQ(resize.height, 1280);
}

TEST(ScriptParserTest, AnEmptyScriptHasNoSteps) {
    EXPECT_TRUE(ParseScript("").empty());
    EXPECT_TRUE(ParseScript("# only a comment\n\n   \n").empty());
}

// Every way of ending lines that editors write, with or without a byte-order mark.
TEST(ScriptParserTest, AcceptsByteOrderMarkAndEveryLineEnding) {
    const std::vector<std::string> texts{
        "frames 1\n\ncall A 2\n",         "frames 1\r\n\r\ncall A 2\r\n", "frames 1\r\rcall A 2\r",
        "\xEF\xBB\xBF" "frames 1\n\ncall A 2", "\xEF\xBB\xBF" "frames 1\r\rcall A 2",
        "frames 1\r\n\rcall A 2\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        Script script = ParseScript(text);
        ASSERT_EQ(script.size(), 2u);
        EXPECT_EQ(std::get<FramesCommand>(script[0].command).count, 1);
        EXPECT_EQ(script[0].line, 1);
        EXPECT_EQ(std::get<CallCommand>(script[1].command).handler, "A");
        EXPECT_EQ(std::get<int>(std::get<CallCommand>(script[1].command).argument), 2);
        EXPECT_EQ(script[1].line, 3);
    }
}

// The message may be just a part of the error text, so a case can leave out the offending word.
struct BrokenScript {
    std::string text;
    int line;
    std::string message;
};

TEST(ScriptParserTest, RejectsBrokenScriptsWithLineAndProblem) {
    const std::vector<BrokenScript> cases{
        {"prss 1 2\n", 1, "unknown command \"prss\""},
        {"# ok\nPress 1 2\n", 2, "unknown command \"Press\""},
        {"press 1\n", 1, "press: expected \"press X Y\""},
        {"press 1 2 3\n", 1, "press: expected \"press X Y\""},
        {"press abc 2\n", 1, "press: X is not a number: \"abc\""},
        {"press 1 nan\n", 1, "press: Y is not a number: \"nan\""},
        {"press 1 inf\n", 1, "press: Y is not a number: \"inf\""},
        {"press 1 2,5\n", 1, "press: Y is not a number"},
        {"move 1 2\n", 1, "move while the pointer is up; press first"},
        {"release 1 2\n", 1, "release while the pointer is up; press first"},
        {"press 1 2\npress 3 4\n", 2, "press while the pointer is down; release first"},
        {"press 1 2\nframes 3\ntap Button\n", 3, "tap while the pointer is down; release first"},
        {"press 1 2\nrelease 1 2\nrelease 1 2\n", 3, "release while the pointer is up"},
        {"frames\n", 1, "frames: expected \"frames N\""},
        {"frames -1\n", 1, "frames: N must not be negative"},
        {"frames 2.5\n", 1, "frames: N is not a whole number: \"2.5\""},
        {"frames 99999999999\n", 1, "frames: N is not a whole number"},
        {"wait\n", 1, "wait: expected \"wait SECONDS\""},
        {"wait -1\n", 1, "wait: SECONDS must be 0 to 3600"},
        {"wait 4000\n", 1, "wait: SECONDS must be 0 to 3600"},
        {"wait soon\n", 1, "wait: SECONDS is not a number"},
        {"resize 800\n", 1, "resize: expected \"resize WIDTH HEIGHT\""},
        {"resize 0 600\n", 1, "resize: WIDTH and HEIGHT must be 1 to 16384"},
        {"resize 800 16385\n", 1, "resize: WIDTH and HEIGHT must be 1 to 16384"},
        {"resize 800.5 600\n", 1, "resize: WIDTH is not a whole number"},
        {"tap\n", 1, "tap: expected \"tap NAME\""},
        {"call\n", 1, "call: expected \"call HANDLER\" or \"call HANDLER ARG\""},
        {"call A 1 2\n", 1, "call: expected \"call HANDLER\" or \"call HANDLER ARG\""},
        {"call A yes\n", 1, "call: the argument must be an integer, true or false, got \"yes\""},
        {"call A 1.5\n", 1, "call: the argument must be an integer, true or false"},
        {"call A 2147483648\n", 1, "call: the argument must be an integer, true or false, got \"2147483648\""},
        {"call A -2147483649\n", 1, "call: the argument must be an integer, true or false"},
        {"call A 4294967296\n", 1, "call: the argument must be an integer, true or false"},
        {"load\n", 1, "load: expected \"load SCENE\""},
        {"open-picture 3\n", 1, "open-picture: expected \"open-picture INDEX KEY\""},
        {"open-picture x Key\n", 1, "open-picture: INDEX is not a whole number: \"x\""},
        {"dump-canvas\n", 1, "dump-canvas: expected \"dump-canvas FILE\""},
        {"dump-buffer pixels\n", 1, "dump-buffer: expected \"dump-buffer NAME FILE\""},
        {"dump-buffer colors out.raw\n", 1, "dump-buffer: no canvas buffer named \"colors\""},
        {"dump-buffer undoPixels[-1] out.raw\n", 1, "dump-buffer: no canvas buffer named \"undoPixels[-1]\""},
        {"dump-buffer undoPixels[] out.raw\n", 1, "no canvas buffer named"},
        {"screenshot\n", 1, "screenshot: expected \"screenshot FILE\""},
        {"dump-state\n", 1, "dump-state: expected \"dump-state FILE\""},
        {"expect-log\n", 1, "expect-log: expected \"expect-log TEXT\""},
        {"frames 1\n\n# fine\nframes 1\nbogus\nframes x\n", 5, "unknown command \"bogus\""},
    };
    for (const BrokenScript& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseScript(c.text);
            // Reached only if nothing was thrown; it records a failure without ending the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), c.line);
            std::string expected = "line " + std::to_string(c.line) + ": ";
            EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The path has to appear in the error text, since no script line exists to point at.
TEST(ScriptParserTest, AMissingFileIsNamed) {
    try {
        ParseScriptFile("/nonexistent/script.txt");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/script.txt"), std::string::npos);
    }
}

}  // namespace
}  // namespace crayvelle
