/*
 * Checks which UI object lies under a point and when a press and release turn into handler calls.
 * Hit tests ask the engine directly at several output sizes, while tap tests feed one pointer
 * state per frame and filter the recorded events down to handler calls. A click belongs to the
 * button that was pressed: the release must come over that same button, which must still be live
 * and interactable. Handlers are found by name at the time of the call, so a button can outlive
 * the controller it calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/Button.h"
#include "tests/engine/EngineTestSupport.h"

namespace crayvelle::test {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

// Handler calls among the recorded events, leaving out the frame callbacks.
std::vector<std::string> Calls(const Events& events) {
    // Keeps the text after the handler name, so an argument can be checked along with the call, as
    // in "Ui.Pick 3".
    std::vector<std::string> calls;
    for (const std::string& e : events)
        if (e.find(".Tap") != std::string::npos || e.find(".Pick") != std::string::npos ||
            e.find(".Toggle") != std::string::npos)
            calls.push_back(e);
    return calls;
}

struct HitCase {
    const char* name;
    Vector2 reference;     // point in reference pixels of 1280 x 720
    const char* expected;  // object path, or "" for nothing
};

// The parameter is the output size as width and height in pixels.
class UiHitTestAtSize : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(UiHitTestAtSize, ReportsTheTopmostLiveImageUnderThePoint) {
    auto [width, height] = GetParam();
    Events events;
    TestEngine run(TestControllers(events), kTestScenesDir, width, height);
    Engine& engine = run.Load("UiScreen");
    // Converts the table's reference points to output pixels. At 640 x 360 the scale is 0.5, so
    // {560, 390} is tested at {280, 195}. The points near an edge lie 2 reference pixels from it,
    // which is still a whole output pixel at that size.
    const float scale = engine.UiScale();
    // PlayButton spans x 540..740, y 310..410; its icon 620..660, 340..380.
    const HitCase cases[] = {
        {"button", {560, 390}, "Canvas/PlayButton"},
        {"button near its bottom-left corner", {542, 312}, "Canvas/PlayButton"},
        {"button near its top-right corner", {738, 408}, "Canvas/PlayButton"},
        {"child image of the button", {640, 360}, "Canvas/PlayButton/Icon"},
        {"left of the button", {538, 390}, ""},
        {"right of the button", {742, 390}, ""},
        {"above the button", {640, 412}, ""},
        {"below the button", {640, 308}, ""},
        {"an image that is no raycast target", {520, 360}, ""},
        {"bottom-left anchored", {50, 50}, "Canvas/PickButton"},
        {"top-right anchored", {1230, 670}, "Canvas/ToggleButton"},
        {"not interactable, still seen", {50, 670}, "Canvas/LockedButton"},
        {"inactive object", {1230, 50}, ""},
        {"under an inactive parent", {320, 360}, ""},
        {"moved by its position", {1010, 260}, "Canvas/ShiftedButton"},
        {"where it would be unmoved", {955, 360}, ""},
        {"scaled to half", {280, 180}, "Canvas/SmallButton"},
        {"outside its scaled size", {260, 180}, ""},
        {"above its scaled size", {320, 235}, ""},
    };
    for (const HitCase& c : cases) {
        SceneObject* hit = engine.UiHitTest({c.reference.x * scale, c.reference.y * scale});
        // A miss returns null and is turned into an empty path, so hits and misses share one
        // comparison.
        EXPECT_EQ(hit ? hit->Path() : "", c.expected) << c.name << " at " << width << "x" << height;
    }
}

// The three sizes have the same 16:9 shape as the reference, so one scale factor serves both axes.
INSTANTIATE_TEST_SUITE_P(OutputSizes, UiHitTestAtSize,
                         testing::Values(std::pair{1280, 720}, std::pair{640, 360}, std::pair{1920, 1080}),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, which is why the sizes are joined with "x", as in "640x360".
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST(UiButtonTaps, ReleaseOverThePressedButtonCallsItsBindings) {
    struct Case {
        const char* name;
        // One entry per frame. A press and release may share a single entry, and that still counts
        // as a tap.
        std::vector<PointerState> frames;
        std::vector<std::string> calls;
    };
    // The play point is on the button but clear of its icon, which starts at x = 620. The beside
    // point is 2 pixels left of the button's edge at 540, and pick lies on a different button.
    const Vector2 play{560, 390}, beside{538, 390}, pick{50, 50};
    const std::vector<Case> cases = {
        {"tap on a button", {Pressed(play), Released(play)}, {"Ui.Tap"}},
        {"tap on the button's child image", {Pressed({640, 360}), Released({640, 360})}, {"Ui.Tap"}},
        {"integer argument, then a second binding", {Pressed(pick), Released(pick)}, {"Ui.Pick 3", "Ui.Tap"}},
        {"flag argument", {Pressed({1230, 670}), Released({1230, 670})}, {"Ui.Toggle false"}},
        {"held and moved inside first",
         {Pressed(play), Held({600, 350}), Held({700, 400}), Released({700, 400})},
         {"Ui.Tap"}},
        {"moved out and back in", {Pressed(play), Held(beside), Released(play)}, {"Ui.Tap"}},
        {"press and release in one frame", {{true, false, true, play}}, {"Ui.Tap"}},
        {"released beside the button", {Pressed(play), Released(beside)}, {}},
        {"pressed beside, released on it", {Pressed(beside), Released(play)}, {}},
        {"released over another button", {Pressed(play), Held(pick), Released(pick)}, {}},
        {"not interactable", {Pressed({50, 670}), Released({50, 670})}, {}},
        {"inactive button", {Pressed({1230, 50}), Released({1230, 50})}, {}},
        {"button under an inactive parent", {Pressed({320, 360}), Released({320, 360})}, {}},
        {"held without a release", {Pressed(play), Held(play), Held(play)}, {}},
    };
    // Each case gets its own engine, so a press left without a release can't leak into the next
    // one.
    for (const Case& c : cases) {
        Events events;
        TestEngine run(TestControllers(events));
        run.Load("UiScreen");
        for (const PointerState& frame : c.frames) run.Frame(frame);
        // An empty list demands that nothing was called at all. Releasing over another button must
        // therefore trigger neither the pressed button nor the one under the pointer.
        EXPECT_THAT(Calls(events), ElementsAreArray(c.calls)) << c.name;
    }
}

TEST(UiButtonTaps, ButtonThatStopsBeingLiveWhilePressedIsNotClicked) {
    struct Case {
        const char* name;
        // Applied once, between the press frame and the held frame.
        std::function<void(Engine&, SceneObject& button)> change;
        // Defaults to false so that the cases that lose their click can leave it out.
        bool clicks = false;
    };
    const Case cases[] = {
        {"made inactive", [](Engine&, SceneObject& b) { b.SetShown(false); }},
        {"made inactive and active again",
         [](Engine&, SceneObject& b) {
             // Both changes fall between two frames, so no frame runs while the button is hidden,
             // and the press survives.
             b.SetShown(false);
             b.SetShown(true);
         },
         true},
        {"parent made inactive", [](Engine&, SceneObject& b) { b.Parent()->SetShown(false); }},
        {"destroyed", [](Engine& e, SceneObject& b) { e.Destroy(b); }},
        {"parent destroyed", [](Engine& e, SceneObject& b) { e.Destroy(*b.Parent()); }},
        {"made not interactable", [](Engine&, SceneObject& b) { b.Find<Button>()->interactable = false; }},
    };
    const Vector2 play{560, 390};
    for (const Case& c : cases) {
        Events events;
        TestEngine run(TestControllers(events));
        Engine& engine = run.Load("UiScreen");
        run.Frame(Pressed(play));
        c.change(engine, run.Object("Canvas/PlayButton"));
        // Gives the engine a whole frame with the change in place before the release arrives, so a
        // destroyed button has already been removed by then.
        run.Frame(Held(play));
        run.Frame(Released(play));
        EXPECT_THAT(Calls(events),
                    ElementsAreArray(c.clicks ? std::vector<std::string>{"Ui.Tap"} : std::vector<std::string>{}))
            << c.name;
    }
}

TEST(UiButtonTaps, HandlersOfADestroyedControllerAreGone) {
    Events events;
    TestEngine run(TestControllers(events));
    Engine& engine = run.Load("UiScreen");
    engine.Destroy(run.Object("Controller"));
    // Destruction is carried out during a frame, so the handler is checked after this one.
    run.Frame();
    ASSERT_THAT(events, testing::Contains("Ui.Destroyed"));
    EXPECT_FALSE(engine.Handlers().Has("Ui.Tap"));
    run.Tap({560, 390});
    EXPECT_THAT(Calls(events), testing::IsEmpty());
    // Guards the calls to back() below, which need at least one line.
    ASSERT_FALSE(run.log.Lines().empty());
    // The button is still there and still bound to the missing handler. Tapping it must not throw
    // out of the frame: the failure goes to the log, naming both the button and the handler.
    EXPECT_THAT(run.log.Lines().back(), HasSubstr("Canvas/PlayButton"));
    EXPECT_THAT(run.log.Lines().back(), HasSubstr("unknown handler \"Ui.Tap\""));
}

TEST(UiButtonTaps, TapArrivesBetweenTheFramesCallbacks) {
    Events events;
    TestEngine run(TestControllers(events));
    run.Load("UiScreen");
    run.Frame(Pressed({560, 390}));
    // Discards the creation, start and press frame, leaving just the release frame to compare.
    events.clear();
    run.Frame(Released({560, 390}));
    // The handler runs ahead of OnFrame, so a controller can react to a tap in the same frame.
    EXPECT_THAT(events, ElementsAreArray({"Ui.Tap", "Ui.OnFrame", "Ui.AfterFrame"}));
}

TEST(UiButtonTaps, CallHandlerChecksNameAndArgument) {
    Events events;
    TestEngine run(TestControllers(events));
    Engine& engine = run.Load("UiScreen");
    // Direct calls take effect at once, without a frame being run. Empty braces stand for no
    // argument.
    engine.CallHandler("Ui.Pick", 4);
    engine.CallHandler("Ui.Toggle", true);
    engine.CallHandler("Ui.Tap", {});
    EXPECT_THAT(Calls(events), ElementsAreArray({"Ui.Pick 4", "Ui.Toggle true", "Ui.Tap"}));
    struct Case {
        const char* handler;
        // The kind of the argument is matched strictly. C++ would convert between bool and int,
        // yet true is refused where an integer is expected, and 0 where a flag is.
        HandlerArgument argument;
        const char* message;
    };
    const Case cases[] = {
        {"Ui.Nope", {}, "unknown handler \"Ui.Nope\""},
        {"Ui.Tap", 1, "handler \"Ui.Tap\" takes no argument, got an integer"},
        {"Ui.Pick", true, "handler \"Ui.Pick\" takes an integer, got a flag"},
        {"Ui.Pick", {}, "handler \"Ui.Pick\" takes an integer, got no argument"},
        {"Ui.Toggle", 0, "handler \"Ui.Toggle\" takes a flag, got an integer"},
    };
    // Unlike a tap, a direct call reports a bad name or argument to its caller by throwing, and
    // the exact text is compared.
    for (const Case& c : cases) {
        try {
            engine.CallHandler(c.handler, c.argument);
            ADD_FAILURE() << c.handler << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace crayvelle::test
