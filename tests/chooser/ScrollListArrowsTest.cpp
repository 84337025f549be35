// The arrow buttons of a picture list through the real engine: one item per step, the ends,
// the 0.4 s lock, and their look.
#include <gtest/gtest.h>

#include <optional>

#include "chooser/ScrollListManager.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "tests/chooser/ChooserRun.h"
#include "tests/chooser/ListScreens.h"

namespace crayvelle {
namespace {

using test::ListDescription;

// Compares the arrows by image opacity and by whether the button accepts input, and steps the list
// either by calling its handlers by name or by tapping. A step sets the current item, the glide
// target and the lock at once, inside the call, while the movement itself needs frames. Tests
// therefore check the target straight after the call and idle before they check the position.
// Sixty frames make a second here, so the 0.4 s lock ends between frames 23 and 25.
struct Look {
    float alpha;
    bool interactable;
    friend bool operator==(const Look&, const Look&) = default;
};
constexpr Look kActive{1, true};
constexpr Look kInactive{0.3f, false};

Look LookOf(const SceneObject* button) {
    return {button->Find<UiImage>()->color.a, button->Find<Button>()->interactable};
}

class ScrollListArrowsTest : public ::testing::Test {
protected:
    // The frame after opening lets the list finish its start glide and set the look of its arrows,
    // so a test begins with the list at rest.
    ScrollListManager& Open(const ListDescription& spec = {}, std::optional<int> stored = std::nullopt) {
        ScrollListManager& list = run.OpenList(spec, stored);
        run.Idle();
        return list;
    }
    void Forward() { run.Call("TestList.ForwardButtonPressed"); }
    void Backward() { run.Call("TestList.BackwardButtonPressed"); }

    test::ChooserRun run{320, 180};
};

TEST_F(ScrollListArrowsTest, AtRestTheArrowTowardsAnEndIsTranslucentAndInert) {
    struct Case {
        bool horizontal;
        int item;
        Look backward;
        Look forward;
    };
    // The look follows the order of the items, not the sign of the position: item 0 of a column
    // rests at the lowest snap position and still has its backward arrow inert.
    const Case cases[] = {
        {true, 0, kInactive, kActive},  {true, 2, kActive, kActive},  {true, 4, kActive, kInactive},
        {false, 0, kInactive, kActive}, {false, 2, kActive, kActive}, {false, 4, kActive, kInactive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "row" : "column") << " on item " << c.item);
        test::ChooserRun fresh{320, 180};
        ListDescription spec;
        spec.horizontal = c.horizontal;
        ScrollListManager& list = fresh.OpenList(spec, c.item);
        fresh.Idle();
        EXPECT_EQ(LookOf(list.backwardButton), c.backward);
        EXPECT_EQ(LookOf(list.forwardButton), c.forward);
        // Only the opacity drops to 0.3 on an inactive arrow; the tint stays.
        EXPECT_EQ(list.backwardButton->Find<UiImage>()->color.r, 1);
    }
}

TEST_F(ScrollListArrowsTest, AnArrowWakesAsSoonAsTheListLeavesItsEndByHalfASpacing) {
    ScrollListManager& list = Open();
    // The step aims from 924 at 462, and the first frame covers a tenth of that distance, which
    // leaves the list at 877.8.
    Forward();
    run.Idle();
    // 924 − 46.2 is below 924 − 25.
    EXPECT_EQ(LookOf(list.backwardButton), kActive);
    EXPECT_EQ(LookOf(list.forwardButton), kActive);
}

TEST_F(ScrollListArrowsTest, EachStepTargetsTheNeighbouringItemAlongTheAxis) {
    struct Case {
        bool horizontal;
        int from;
        bool forward;
        int to;
        Vector3 target;
    };
    // With five items, item i of a row rests at 924 - 462i, so item 3 is at -462. A column runs
    // the other way, at -476 + 238i, so item 1 is at -238 and item 3 at 238.
    const Case cases[] = {
        {true, 0, true, 1, {462, 0, 0}},   {true, 2, true, 3, {-462, 0, 0}},   {true, 4, false, 3, {-462, 0, 0}},
        {false, 0, true, 1, {0, -238, 0}}, {false, 2, false, 1, {0, -238, 0}}, {false, 4, false, 3, {0, 238, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "row" : "column") << " from " << c.from
                                        << (c.forward ? " forward" : " backward"));
        test::ChooserRun fresh{320, 180};
        ListDescription spec;
        spec.horizontal = c.horizontal;
        ScrollListManager& list = fresh.OpenList(spec, c.from);
        fresh.Idle();
        fresh.Call(c.forward ? "TestList.ForwardButtonPressed" : "TestList.BackwardButtonPressed");
        EXPECT_EQ(list.currentCharacter, c.to);
        EXPECT_EQ(list.newLerpPosition, c.target);
        EXPECT_TRUE(list.lerping);
        EXPECT_TRUE(list.buttonPressed);
        // Two seconds, well over the 59 frames a glide of 462 units takes.
        fresh.Idle(120);
        // The current item is also tracked from the position while the list moves, and must end on
        // the same item the step chose.
        EXPECT_EQ(list.currentCharacter, c.to);
        EXPECT_EQ(list.owner->localPosition, c.target);
    }
}

TEST_F(ScrollListArrowsTest, TheCrossAxisKeepsItsPlaceDuringAStep) {
    ScrollListManager& list = Open();
    // An offset no layout would give, to show that the target copies the cross axis from the
    // present position and does not reset it to 0.
    list.owner->localPosition.y = 7;
    Forward();
    EXPECT_EQ(list.newLerpPosition, (Vector3{462, 7, 0}));
}

TEST_F(ScrollListArrowsTest, NoStepPastEitherEnd) {
    struct Case {
        int item;
        bool forward;
    };
    for (Case c : {Case{0, false}, Case{4, true}}) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << (c.forward ? " forward" : " backward"));
        test::ChooserRun fresh{320, 180};
        fresh.preferences.SetInt("TestList", c.item);
        fresh.AddScreen("ListScreen", test::ListScreen({}));
        fresh.Open("ListScreen");
        fresh.Idle();
        ScrollListManager& list = fresh.List("TestList");
        Vector3 before = list.owner->localPosition;
        fresh.Call(c.forward ? "TestList.ForwardButtonPressed" : "TestList.BackwardButtonPressed");
        EXPECT_EQ(list.currentCharacter, c.item);
        EXPECT_FALSE(list.lerping);
        // A refused step must not start the lock, or the opposite arrow would be dead for 0.4 s.
        EXPECT_FALSE(list.buttonPressed);
        // The target is still the resting position that the list started on.
        EXPECT_EQ(list.newLerpPosition, before);
    }
}

TEST_F(ScrollListArrowsTest, WithinTheLockNeitherArrowStepsAndAfterItTheyDo) {
    ScrollListManager& list = Open();
    Forward();
    // These two calls fall in the same frame as the first step. If they counted, the target would
    // be 0 or back at 924.
    Forward();
    Backward();
    EXPECT_EQ(list.newLerpPosition, (Vector3{462, 0, 0}));
    run.Idle(23);  // 0.383 s
    EXPECT_TRUE(list.buttonPressed);
    Forward();
    Backward();
    EXPECT_EQ(list.newLerpPosition, (Vector3{462, 0, 0}));
    run.Idle(2);  // 0.417 s
    EXPECT_FALSE(list.buttonPressed);
    // After 25 frames the list is still gliding, at about 495, but the step counts from current
    // item 1 and so aims at item 2, at 924 - 2 * 462 = 0.
    Forward();
    EXPECT_EQ(list.newLerpPosition, (Vector3{0, 0, 0}));
    EXPECT_EQ(list.currentCharacter, 2);
}

TEST_F(ScrollListArrowsTest, TappingAnArrowStepsWithoutASoundAndItsPressDoesNotStopTheGlide) {
    ScrollListManager& list = Open();
    run.TapObject("Forward");
    EXPECT_EQ(list.newLerpPosition, (Vector3{462, 0, 0}));
    EXPECT_TRUE(list.buttonPressed);
    run.Idle(3);
    float before = list.ListPosition();
    // The tap runs frames of its own, which is why the position below has moved on without a call
    // to Idle.
    run.TapObject("Forward");  // within the lock
    EXPECT_TRUE(list.lerping);
    EXPECT_LT(list.ListPosition(), before);
    EXPECT_EQ(list.newLerpPosition, (Vector3{462, 0, 0}));
    // Choosing a picture plays a click; stepping through the list does not.
    EXPECT_TRUE(run.Effects().empty());
}

TEST_F(ScrollListArrowsTest, WithoutUseButtonsTheArrowsKeepTheirLookButStillStep) {
    ListDescription spec;
    spec.useButtons = false;
    ScrollListManager& list = Open(spec);
    // Gives the per-frame work a few chances to dim the backward arrow, which it must not do here.
    run.Idle(3);
    EXPECT_EQ(LookOf(list.backwardButton), kActive) << "on item 0, yet left alone";
    // Even a direct call has no effect while useButtons is off.
    list.SetButtonInactive(list.forwardButton);
    EXPECT_EQ(LookOf(list.forwardButton), kActive);
    Forward();
    EXPECT_EQ(list.currentCharacter, 1);
    EXPECT_EQ(list.newLerpPosition, (Vector3{462, 0, 0}));
}

}  // namespace
}  // namespace crayvelle
