// The gate: a hold of the corner button for three seconds, then the sum; the corner opens only
// after both, and anything less goes back to the main screen without a sound.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "tests/parents_corner/CornerRun.h"

namespace crayvelle::test {
namespace {

// Presses the parents' button on the main screen, holds it for a set number of frames and, where
// the hold should have been enough, taps out an answer to the sum; then it checks which scene is
// active and whether the corner shows. The table pairs a hold with an offset from the right
// answer: 120 frames fall short, 185 are enough, and an offset of 1 is wrong. Two further tests
// check that leaving the button restarts the hold and that the sum changes between visits.
struct GateCase {
    const char* name;
    int heldFrames;
    // Added to the right answer; none when no answer is given.
    std::optional<int> answerOff;
    const char* scene;
    bool cornerShown;
};

class Gate : public ::testing::TestWithParam<GateCase> {};

Vector2 ButtonCentre(CornerRun& run) {
    Rect r = *run.engine->ScreenRectOf(run.Object("UI/ParentsButton"));
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void Answer(CornerRun& run, int answer) {
    // Taps the number buttons on the screen, one per digit, so unlike PassGate this goes through
    // the buttons themselves.
    for (char digit : std::to_string(answer)) run.TapObject(std::string("Number") + digit);
}

TEST_P(Gate, OpensTheCornerOnlyAfterTheHoldAndTheRightSum) {
    const GateCase& c = GetParam();
    CornerRun run;
    run.Open("MainScene");
    Vector2 button = ButtonCentre(run);
    run.Press(button);
    for (int i = 0; i < c.heldFrames; ++i) run.Move(button);
    run.Release(button);
    if (c.answerOff) {
        ASSERT_EQ(run.Scene(), "ParentsCorner");
        EXPECT_TRUE(run.Corner()["gateShown"]);
        EXPECT_FALSE(run.Corner()["cornerShown"]);
        nlohmann::json sum = run.Corner()["sum"];
        Answer(run, sum[0].get<int>() + sum[1].get<int>() + *c.answerOff);
    }
    run.Frames(1);
    EXPECT_EQ(run.Scene(), c.scene);
    // The corner's state is read only when its scene is active, because a failed hold or a wrong
    // answer ends on the main screen.
    if (run.Scene() == "ParentsCorner") {
        EXPECT_EQ(run.Corner()["cornerShown"], c.cornerShown);
    }
    EXPECT_TRUE(run.Effects().empty()) << "the gate is quiet";
}

INSTANTIATE_TEST_SUITE_P(Cases, Gate,
                         ::testing::Values(GateCase{"ShortPress", 120, std::nullopt, "MainScene", false},
                                           GateCase{"WrongAnswer", 185, 1, "MainScene", false},
                                           GateCase{"RightAnswer", 185, 0, "ParentsCorner", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GateHold, APressThatSlidesOffTheButtonStartsAgain) {
    CornerRun run;
    run.Open("MainScene");
    Vector2 on = ButtonCentre(run);
    run.Press(on);
    for (int i = 0; i < 120; ++i) run.Move(on);
    // The middle of a 1280 by 720 screen, off the button. The two stretches add up to 240 frames
    // on it, more than the 185 that open the gate, so staying on the main screen shows that they
    // are not added together.
    run.Move(640, 360);
    for (int i = 0; i < 120; ++i) run.Move(on);
    EXPECT_EQ(run.Scene(), "MainScene");
}

TEST(GateSum, IsAskedAgainEachTime) {
    CornerRun run;
    run.Open("ParentsCorner");
    run.Frames(1);
    nlohmann::json first = run.Corner()["sum"];
    std::vector<nlohmann::json> sums{first};
    for (int visit = 0; visit < 4; ++visit) {
        run.Load("ParentsCorner");
        run.Frames(1);
        EXPECT_TRUE(run.Corner()["gateShown"]);
        sums.push_back(run.Corner()["sum"]);
    }
    // Counts how many of the five sums equal the first, which counts itself. Only five alike fail,
    // so a chance repeat or two is allowed.
    EXPECT_NE(std::count(sums.begin(), sums.end(), first), 5) << "a new sum each time";
}

}  // namespace
}  // namespace crayvelle::test
