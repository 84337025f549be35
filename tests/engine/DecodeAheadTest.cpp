// The screen about to open has the pictures its first frame shows decoded while the other
// screens are checked; nothing else is decoded before it is shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

namespace crayvelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

const ScreenFiles kScreens{
    {"Opening", R"({"objects": [{"name": "UI", "rect": {}, "children": [
        {"name": "Shown", "rect": {"size": [40, 40]}, "image": {"sprite": "sprites/shown.png"}},
        {"name": "Hidden", "active": false, "rect": {"size": [40, 40]}, "image": {"sprite": "sprites/hidden.png"}},
        {"name": "Away", "rect": {"size": [40, 40]}, "position": [5000, 0, 0], "image": {"sprite": "sprites/away.png"}}
    ]}]})"},
    {"Other", R"({"objects": [{"name": "UI", "rect": {}, "children": [
        {"name": "Shown", "rect": {"size": [40, 40]}, "image": {"sprite": "sprites/other.png"}}]}]})"},
};

class DecodeAhead : public testing::Test {
protected:
    DecodeAhead() {
        const std::vector<std::uint8_t> texel{10, 20, 30, 255};
        for (const char* name : {"shown", "hidden", "away", "other"})
            PngCodec().EncodeFile({1, 1, 4, texel}, run.assets / "sprites" / (std::string(name) + ".png"));
    }
    // The check, then the engine gone, so whatever it decoded ahead has finished.
    std::vector<std::string> DecodedByTheCheck(bool screenWaiting) {
        if (screenWaiting) run.engine->LoadScene("Opening");
        run.engine->CheckAllScenes();
        run.engine.reset();
        return run.textures.Decoded();
    }

    Events events;
    TestEngine run{TestControllers(events), kScreens};
};

TEST_F(DecodeAhead, TheCheckDecodesWhatTheWaitingScreenShowsAndNothingElse) {
    EXPECT_THAT(DecodedByTheCheck(true), ElementsAre(EndsWith("sprites/shown.png")));
}

TEST_F(DecodeAhead, WithNoScreenWaitingTheCheckDecodesNothing) { EXPECT_THAT(DecodedByTheCheck(false), IsEmpty()); }

TEST_F(DecodeAhead, TheFirstFrameShowsThePicturesDecodedAheadAndDecodesThemNoMore) {
    run.engine->LoadScene("Opening");
    run.engine->CheckAllScenes();
    run.engine->ApplyPendingLoad();
    run.Frame();
    EXPECT_EQ(run.FramePixel(640, 360), (PixelColor{10, 20, 30, 255}));
    EXPECT_THAT(run.textures.Decoded(), ElementsAre(EndsWith("sprites/shown.png")));
}

}  // namespace
}  // namespace crayvelle::test
