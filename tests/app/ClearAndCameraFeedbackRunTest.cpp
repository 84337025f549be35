// What the child sees and hears of the clear and the camera, in scripted runs on the real
// painting screen: the clear asks first with pictures and clears only on the tick, sweeping the
// picture away; a written picture flashes and flies into its corner, with sound on or off.
#include <gtest/gtest.h>

#include "backends/image_codecs/PngCodec.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

// Has to equal the width in RunPainting's --screen argument, as the canvas comparisons are given
// it.
constexpr int kWidth = 1024;

class FeedbackRun : public AppRun {
protected:
    // Opens a picture and runs one frame before the given text, on the real controllers.
    RunResult RunPainting(const std::string& text) {
        return RunScript("open-picture -1 feedback\nframes 1\n" + text, {"--screen", "1024x576"}, AppControllers());
    }
    // The clips of a state dump that play once, in order. Loops are dropped, so neither the music
    // nor a brush's loop gets into the list.
    std::vector<std::string> Heard(const std::string& stateFile) {
        const nlohmann::json sounds = ReadJson(stateFile)["sounds"];
        std::vector<std::string> heard;
        for (const auto& sound : sounds)
            if (!sound["loop"].get<bool>()) heard.push_back(sound["clip"]);
        return heard;
    }
    // Mean of the red, green and blue channels over the whole screenshot.
    double Brightness(const std::string& file) {
        const Texture shot = PngCodec().DecodeFile(File(file));
        double sum = 0;
        // Dividing by 3.0 keeps the fractions, and alpha is ignored. An all-white screen gives
        // 255, a black one 0.
        for (const PixelColor& c : shot.ReadPixels()) sum += (c.r + c.g + c.b) / 3.0;
        return sum / (static_cast<double>(shot.Width()) * shot.Height());
    }
};

bool Contains(const std::vector<std::string>& heard, const std::string& clip) {
    return std::find(heard.begin(), heard.end(), clip) != heard.end();
}

// The second move runs from (760, 320) to (820, 300), whose midpoint is (790, 310), the pixel the
// sweep test reads. Moving the stroke means moving that pixel too.
constexpr const char* kStroke = "press 700 300\nmove 760 320\nmove 820 300\nrelease 820 300\n";

// Draws a stroke, refuses the first question and accepts the second, dumping the canvas after each
// answer.
TEST_F(FeedbackRun, TheClearButtonAsksAndOnlyTheTickClearsSweepingThePictureAway) {
    RunResult run = RunPainting(std::string(kStroke) +
                                "dump-canvas painted.raw\n"
                                "tap Clear\n"
                                "dump-state asked.json\n"
                                "tap ClearNo\n"
                                "dump-canvas kept.raw\n"
                                "dump-state kept.json\n"
                                "tap Clear\n"
                                "tap ClearYes\n"
                                "dump-canvas cleared.raw\n"
                                "frames 12\n"
                                "screenshot sweeping.png\n"
                                "frames 40\n"
                                "screenshot swept.png\n"
                                "dump-state cleared.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::uint8_t> white(ReadBytes("painted.raw").size(), 255);
    // Without a visible stroke the later comparisons would prove nothing, since a kept and a
    // cleared canvas would both be white.
    ASSERT_NE(ReadBytes("painted.raw"), white);
    EXPECT_TRUE(PixelsMatch(ReadBytes("kept.raw"), ReadBytes("painted.raw"), kWidth)) << "the cross keeps the picture";
    // This state is dumped before the second question, so it covers the refused clear alone.
    EXPECT_FALSE(Contains(Heard("kept.json"), "clear"));
    // The canvas is dumped right after the tick, ahead of the 12 and 40 frames given to the sweep:
    // the pixels go at once, and the sweep only plays over them.
    EXPECT_TRUE(PixelsMatch(ReadBytes("cleared.raw"), white, kWidth)) << "the tick clears at once";
    EXPECT_TRUE(Contains(Heard("cleared.json"), "clear"));
    EXPECT_TRUE(Contains(Heard("cleared.json"), "clear_sweep"));

    // Mid-sweep the stroke on the right still shows; once swept, the screen shows none of it.
    const Texture sweeping = PngCodec().DecodeFile(File("sweeping.png"));
    const Texture swept = PngCodec().DecodeFile(File("swept.png"));
    const PixelColor stroke = sweeping.ReadPixel(790, 310);
    // White also has a high red value, so the low green is what tells the stroke from an empty
    // canvas.
    EXPECT_TRUE(stroke.r > 200 && stroke.g < 100) << "the stroke's red, before the sweep reaches it";
    EXPECT_EQ(swept.ReadPixel(790, 310), (PixelColor{255, 255, 255, 255}));
}

// Calls the handler directly, without tapping Clear or ClearYes, so the question belongs to the
// button and not to the handler.
TEST_F(FeedbackRun, ACallOfTheClearHandlerStillClearsAtOnce) {
    RunResult run = RunPainting(std::string(kStroke) + "call OnClearButtonClicked\ndump-canvas cleared.raw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::uint8_t> cleared = ReadBytes("cleared.raw");
    EXPECT_TRUE(PixelsMatch(cleared, std::vector<std::uint8_t>(cleared.size(), 255), kWidth));
}

TEST_F(FeedbackRun, AWrittenPictureFlashesAndFliesIntoItsCornerWithSoundOff) {
    // Music is tapped before the first screenshot, so any change in how its button looks is in all
    // three pictures and does not disturb the comparison of brightness.
    RunResult run = RunPainting(std::string(kStroke) +
                                "tap Music\n"
                                "frames 1\n"
                                "screenshot before.png\n"
                                "tap Camera\n"
                                "frames 1\n"
                                "screenshot flash.png\n"
                                "frames 80\n"
                                "screenshot after.png\n"
                                "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const double before = Brightness("before.png");
    // Brightness ends at 255, so this can pass only while the screen before the flash averages
    // below 240.
    EXPECT_GT(Brightness("flash.png"), before + 15) << "the screen flashes white";
    // Taken 80 frames after the flash's screenshot, when the flying picture has to be gone as
    // well.
    EXPECT_NEAR(Brightness("after.png"), before, 2) << "and then shows the screen as before";
    const nlohmann::json state = ReadJson("state.json");
    // The effects are meant for a picture that was really written, so the failure sign must stay
    // hidden.
    EXPECT_FALSE(state["saveFailedShown"].get<bool>());
    EXPECT_EQ(state["volume"], 0);
    // The flash's sound is listed even though the volume is 0, as the dump also records muted
    // sounds.
    EXPECT_TRUE(Contains(Heard("state.json"), "camera_flash"));
}

}  // namespace
}  // namespace crayvelle::test
