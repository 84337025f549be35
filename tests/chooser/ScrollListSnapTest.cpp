// The per-frame work of a picture list through the real engine: snapping once slow, the
// glide, the pointer stopping a glide, and the scale of the items around the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "chooser/ScrollListManager.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"
#include "tests/chooser/ChooserRun.h"
#include "tests/chooser/ListScreens.h"

namespace crayvelle {
namespace {

using test::ListDescription;

// A screen point on nothing at all.
constexpr Vector2 kEmptySpot{1, 179};

class ScrollListSnapTest : public ::testing::Test {
protected:
    ScrollListManager& Open(const ListDescription& spec = {}, std::optional<int> stored = std::nullopt) {
        ScrollListManager& list = run.OpenList(spec, stored);
        run.Idle();  // the start glide ends
        return list;
    }
    ScrollView& Scroll() { return *run.engine->FindComponent<ScrollView>(); }
    // Puts the list at p, at rest.
    void Place(ScrollListManager& list, float p) {
        (list.horizontalList ? list.owner->localPosition.x : list.owner->localPosition.y) = p;
        Scroll().velocity = {0, 0};
    }
    // Frames until the list rests exactly on an item; nothing when that takes past the limit.
    std::optional<int> FramesUntilRest(ScrollListManager& list, int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            run.Idle();
            bool onItem = std::find(list.snapPositions.begin(), list.snapPositions.end(), list.ListPosition()) !=
                          list.snapPositions.end();
            if (!list.lerping && onItem) return frame;
        }
        return std::nullopt;
    }
    static float Scale(const ScrollListManager& list, int item) { return list.listOfCharacters[item]->localScale.x; }

    test::ChooserRun run{320, 180};
};

TEST_F(ScrollListSnapTest, OnceSlowItGlidesToTheItemWhoseIntervalHoldsThePosition) {
    struct Case {
        bool horizontal;
        float from;
        float to;
        int item;
    };
    const Case cases[] = {
        {true, 700, 924, 0},
        {true, 693, 924, 0},
        {true, 692, 462, 1},
        {true, -250, -462, 3},
        {true, 1100, 924, 0},
        {true, -231, 0, 2},
        {true, -232, -462, 3},
        // A column steps by 238; its lowest snap position belongs to the top item.
        {false, -400, -476, 0},
        {false, 300, 238, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "row" : "column") << " from " << c.from);
        test::ChooserRun fresh{320, 180};
        ListDescription spec;
        spec.horizontal = c.horizontal;
        ScrollListManager& list = fresh.OpenList(spec);
        fresh.Idle();
        (c.horizontal ? list.owner->localPosition.x : list.owner->localPosition.y) = c.from;
        fresh.Idle();
        EXPECT_TRUE(list.lerping);
        EXPECT_EQ(list.currentCharacter, c.item);
        for (int i = 0; i < 300 && list.lerping; ++i) fresh.Idle();
        EXPECT_FALSE(list.lerping);
        EXPECT_EQ(list.ListPosition(), c.to);
        EXPECT_EQ(list.currentCharacter, c.item);
        EXPECT_EQ(fresh.engine->FindComponent<ScrollView>()->velocity, (Vector2{0, 0}));
        // The last glide frame scaled the item just short of the centre; at rest it is exactly focused.
        fresh.Idle();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Scale(list, i), i == c.item ? 1.2f : 0.5f) << "item " << i;
    }
}

TEST_F(ScrollListSnapTest, AGlideCoversATenthOfWhatRemainsEachFrameAndEndsIn59FramesOver462Units) {
    ScrollListManager& list = Open();
    run.Call("TestList.ForwardButtonPressed");
    run.Idle();
    EXPECT_NEAR(list.ListPosition(), 924 - 46.2f, 1e-3f);
    run.Idle();
    EXPECT_NEAR(list.ListPosition(), 924 - 46.2f - 41.58f, 1e-3f);
    EXPECT_EQ(FramesUntilRest(list), 57);
    EXPECT_EQ(list.ListPosition(), 462);
    EXPECT_EQ(list.currentCharacter, 1);
}

TEST_F(ScrollListSnapTest, WhileFastAlongItsAxisTheListOnlyTracksItsCurrentItemAndSnapsOnceSlow) {
    struct Case {
        bool horizontal;
        float from;
        Vector2 velocity;
    };
    // Both fling the list away from item 0, towards the last item.
    for (Case c : {Case{true, 700, {-3000, 0}}, Case{false, -400, {0, 3000}}}) {
        SCOPED_TRACE(c.horizontal ? "row" : "column");
        test::ChooserRun fresh{320, 180};
        ListDescription spec;
        spec.horizontal = c.horizontal;
        ScrollListManager& list = fresh.OpenList(spec);
        fresh.Idle();
        ScrollView& scroll = *fresh.engine->FindComponent<ScrollView>();
        (c.horizontal ? list.owner->localPosition.x : list.owner->localPosition.y) = c.from;
        scroll.velocity = c.velocity;
        fresh.Idle();
        EXPECT_FALSE(list.lerping);
        EXPECT_GT(std::fabs(list.ListPosition() - c.from), 40) << "inertia carries the list on";
        for (int i = 0; i < 400 && !list.lerping; ++i) fresh.Idle();
        ASSERT_TRUE(list.lerping);
        EXPECT_LT(std::fabs(c.horizontal ? scroll.velocity.x : scroll.velocity.y), 100);
        for (int i = 0; i < 400 && list.lerping; ++i) fresh.Idle();
        EXPECT_FALSE(list.lerping);
        EXPECT_GT(list.currentCharacter, 0);
        int snapIndex = c.horizontal ? list.currentCharacter : 4 - list.currentCharacter;
        EXPECT_EQ(list.ListPosition(), list.snapPositions[snapIndex]);
    }
}

TEST_F(ScrollListSnapTest, BeyondTheEndsNoGlideStartsAndTheCurrentItemStays) {
    ScrollListManager& list = Open({}, 2);
    Place(list, 1300);
    run.Idle();
    EXPECT_FALSE(list.lerping);
    EXPECT_EQ(list.currentCharacter, 2);
    EXPECT_GT(list.ListPosition(), 1155) << "the scroll view's pull has not brought it back yet";
    ASSERT_TRUE(FramesUntilRest(list));
    EXPECT_EQ(list.ListPosition(), 924);
    EXPECT_EQ(list.currentCharacter, 0);
}

TEST_F(ScrollListSnapTest, APointerGoingDownEndsAGlideWhereItStands) {
    ScrollListManager& list = Open();
    run.Call("TestList.ForwardButtonPressed");
    run.Idle(30);  // past the arrow lock, mid-glide
    ASSERT_TRUE(list.lerping);
    ASSERT_FALSE(list.buttonPressed);
    float before = list.ListPosition();
    run.Press(kEmptySpot);
    EXPECT_FALSE(list.lerping);
    EXPECT_EQ(list.ListPosition(), before);
    // Held, the list starts a glide in one frame and stops it in the next.
    std::vector<bool> gliding;
    std::vector<float> positions;
    for (int i = 0; i < 4; ++i) {
        run.Move(kEmptySpot);
        gliding.push_back(list.lerping);
        positions.push_back(list.ListPosition());
    }
    EXPECT_EQ(gliding, (std::vector<bool>{true, false, true, false}));
    EXPECT_LT(positions[0], before);
    EXPECT_EQ(positions[1], positions[0]);
    EXPECT_LT(positions[2], positions[1]);
    EXPECT_EQ(positions[3], positions[2]);
}

TEST_F(ScrollListSnapTest, DuringTheArrowLockAPressDoesNotStopTheArrowsGlide) {
    ScrollListManager& list = Open();
    run.Call("TestList.ForwardButtonPressed");
    run.Idle(3);
    float before = list.ListPosition();
    run.Press(kEmptySpot);
    EXPECT_TRUE(list.lerping);
    EXPECT_LT(list.ListPosition(), before);
    EXPECT_EQ(list.newLerpPosition, (Vector3{462, 0, 0}));
}

TEST_F(ScrollListSnapTest, TheCurrentItemAndItsNeighboursAreScaledByTheirDistanceFromTheCentre) {
    struct Case {
        float p;
        int current;
        std::vector<float> scales;  // items 0 … 4
    };
    // Between the centre and one step away.
    auto s = [](float distance) { return 1.2f - distance * 0.7f / 462; };
    const Case cases[] = {
        {924, 0, {1.2f, 0.5f, 0.5f, 0.5f, 0.5f}},
        {824, 0, {1.0484848f, s(362), 0.5f, 0.5f, 0.5f}},
        {693, 0, {0.85f, 0.85f, 0.5f, 0.5f, 0.5f}},
        {600, 1, {s(324), s(138), 0.5f, 0.5f, 0.5f}},
        // Items other than the current one and its neighbours keep their scale: item 0 was
        // centred when the list jumped away.
        {100, 2, {1.2f, s(362), s(100), 0.5f, 0.5f}},
        // Exactly on an item the glide ends in the same frame, and that shrinks all the others.
        {-924, 4, {0.5f, 0.5f, 0.5f, 0.5f, 1.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p = " << c.p);
        test::ChooserRun fresh{320, 180};
        fresh.AddScreen("ListScreen", test::ListScreen({}));
        fresh.Open("ListScreen");
        ScrollListManager& list = fresh.List("TestList");
        fresh.Idle();  // at rest on item 0
        list.owner->localPosition.x = c.p;
        fresh.Idle();  // scales come from p before this frame's glide step
        EXPECT_EQ(list.currentCharacter, c.current);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(Scale(list, i), c.scales[i], 1e-5f) << "item " << i;
    }
}

TEST_F(ScrollListSnapTest, ScalesChangeContinuouslyWhileTheListPassesEveryItem) {
    ScrollListManager& list = Open();
    std::vector<float> previous;
    for (int i = 0; i < 5; ++i) previous.push_back(Scale(list, i));
    for (float p = 924; p >= -924; p -= 3) {
        Place(list, p);
        run.Idle();
        for (int i = 0; i < 5; ++i) {
            EXPECT_LE(std::fabs(Scale(list, i) - previous[i]), 3 * 0.7f / 462 + 1e-4f)
                << "item " << i << " at p = " << p;
            previous[i] = Scale(list, i);
        }
    }
    EXPECT_EQ(previous, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 1.2f}));
}

TEST_F(ScrollListSnapTest, ADragMovesTheListWithoutOpeningAPictureAndItComesToRestOnAnItem) {
    ScrollListManager& list = Open();
    Vector2 centre{160, 90};
    run.Press(centre);
    for (int i = 1; i <= 8; ++i) run.Move({centre.x - 10.0f * i, centre.y});
    EXPECT_LT(list.ListPosition(), 924 - 200) << "80 screen pixels are 320 reference pixels";
    run.Release({centre.x - 80, centre.y});
    ASSERT_TRUE(FramesUntilRest(list, 600));
    run.Idle();
    EXPECT_EQ(run.engine->ActiveSceneName(), "ListScreen");
    EXPECT_EQ(ColoringBookCanvas::ID, "0");
    EXPECT_GE(list.currentCharacter, 1);
    EXPECT_EQ(list.ListPosition(), list.snapPositions[list.currentCharacter]);
}

}  // namespace
}  // namespace crayvelle
