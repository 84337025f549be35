// Set-up of a picture list through the real engine: cell size, spacing, orientation, snap
// positions, sizes of content and viewport, and the item it starts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chooser/ScrollListManager.h"
#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/UiRect.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"
#include "tests/chooser/ChooserRun.h"
#include "tests/chooser/ListScreens.h"

namespace crayvelle {
namespace {

using test::ListDescription;

// Builds a list screen from a ListDescription and checks what the list works out from it while the
// scene opens: cells, spacing, snap positions, sizes and the starting item. Many checks run before
// the first frame, so they see the set-up alone; an Idle call then shows what the first frame
// adds, chiefly the scales. A stored index has to be in the preferences before the scene opens.
// One test covers the pictures decoded ahead for a main screen that is still waiting to open.
class ScrollListLayoutTest : public ::testing::Test {
protected:
    // Runs no frame, so the caller sees the list exactly as its set-up left it.
    ScrollListManager& Open(const ListDescription& spec) {
        return run.OpenList(spec);
    }
    static Vector2 SizeOf(const SceneObject& object) { return object.Find<UiRect>()->SizeDelta(); }

    test::ChooserRun run{320, 180};
};

TEST_F(ScrollListLayoutTest, CellsSpacingAndSnapPositionsFollowTheGridAndTheAxis) {
    struct Case {
        const char* what;
        ListDescription spec;
        Vector2 cell;
        float spacing;
        float halfStep;
        std::vector<float> snaps;
        Vector2 contentSize;
        Vector2 gridSpacing;
        int constraintCount;
    };
    ListDescription column;
    // Three items keep the centre of the column on a snap position: 238, 0 and -238.
    column.items = 3;
    column.horizontal = false;
    ListDescription emptyGrid;
    // A zero cell size in the grid counts as not set, so the list's own size is used and written
    // back into the grid.
    emptyGrid.gridCell = {0, 0};
    ListDescription ownCells = emptyGrid;
    ownCells.config = {{"cellSizeX", 300}, {"cellSizeY", 200}};
    ListDescription gridCells;
    gridCells.gridCell = {400, 300};
    // These sizes must lose to the grid's 400 by 300; if they won, the cell below would be 10 by
    // 10.
    gridCells.config = {{"cellSizeX", 10}, {"cellSizeY", 10}};
    ListDescription gridGap;
    gridGap.gridSpacing = {-30, 0};
    ListDescription crossGap;
    // The gap along a row is x, which is 0 here, so the list keeps its own -50 and the grid's
    // spacing stays as given.
    crossGap.gridSpacing = {0, 10};
    ListDescription columnGap = column;
    // A column takes its gap from y: 288 - 20 gives steps of 268. The 7 across the axis is left in
    // the grid and plays no part in the positions.
    columnGap.gridSpacing = {7, -20};
    // One step is the cell plus the spacing along the axis, 512 - 50 = 462, and halfStep is half
    // of it. The snap positions lie one step apart around 0. The content is as long as its cells
    // and gaps together: 5 * 512 - 4 * 50 = 2360 for a row, 3 * 288 - 2 * 50 = 764 for the column.
    const Case cases[] = {
        {"defaults", {}, {512, 288}, -50, 231, {924, 462, 0, -462, -924}, {2360, 288}, {-50, 0}, 0},
        {"grid without cells", emptyGrid, {512, 288}, -50, 231, {924, 462, 0, -462, -924}, {2360, 288}, {-50, 0}, 0},
        {"own cells into the grid",
         ownCells,
         {300, 200},
         -50,
         125,
         {500, 250, 0, -250, -500},
         {1300, 200},
         {-50, 0},
         0},
        {"grid cells win", gridCells, {400, 300}, -50, 175, {700, 350, 0, -350, -700}, {1800, 300}, {-50, 0}, 0},
        {"grid gap wins", gridGap, {512, 288}, -30, 241, {964, 482, 0, -482, -964}, {2440, 288}, {-30, 0}, 0},
        {"gap across the axis only",
         crossGap,
         {512, 288},
         -50,
         231,
         {924, 462, 0, -462, -924},
         {2360, 288},
         {0, 10},
         0},
        {"column", column, {512, 288}, -50, 119, {238, 0, -238}, {512, 764}, {0, -50}, 1},
        {"column with grid gap", columnGap, {512, 288}, -20, 134, {268, 0, -268}, {512, 824}, {7, -20}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ChooserRun fresh{320, 180};
        fresh.AddScreen("ListScreen", test::ListScreen(c.spec));
        fresh.Open("ListScreen");
        ScrollListManager& list = fresh.List(c.spec.prefix);
        auto* grid = list.owner->Find<GridLayout>();
        // The scroll view sits on the content's parent, which is also the viewport measured below.
        auto* scroll = list.owner->Parent()->Find<ScrollView>();
        EXPECT_EQ(list.cellSizeX, c.cell.x);
        EXPECT_EQ(list.cellSizeY, c.cell.y);
        EXPECT_EQ(grid->cellSize, c.cell);
        EXPECT_EQ(list.spacing, c.spacing);
        EXPECT_EQ(grid->spacing, c.gridSpacing);
        EXPECT_EQ(grid->constraintCount, c.constraintCount);
        EXPECT_EQ(list.currentCharCheckTemp, c.halfStep);
        EXPECT_EQ(list.snapPositions, c.snaps);
        EXPECT_EQ(SizeOf(*list.owner), c.contentSize);
        EXPECT_EQ(SizeOf(*list.owner->Parent()), c.cell) << "the viewport shows exactly one cell";
        EXPECT_EQ(scroll->horizontal, c.spec.horizontal);
        EXPECT_EQ(scroll->vertical, !c.spec.horizontal);
        EXPECT_EQ(static_cast<int>(list.listOfCharacters.size()), c.spec.items);
    }
}

TEST_F(ScrollListLayoutTest, ItemsAreTheContentsChildrenInOrderWithOnlyTheFirstLargeBeforeTheFirstFrame) {
    // Item 3 is stored, yet item 0 must be the large one: the set-up enlarges the first child, and
    // the scales follow the stored item from the first frame on.
    run.preferences.SetInt("TestList", 3);
    ScrollListManager& list = Open({});
    ASSERT_EQ(list.listOfCharacters.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.listOfCharacters[i], list.owner->GetChild(i));
        float s = i == 0 ? 1.2f : 0.5f;
        EXPECT_EQ(list.listOfCharacters[i]->localScale, (Vector3{s, s, 1})) << "item " << i;
    }
}

TEST_F(ScrollListLayoutTest, StartsCentredOnTheStoredItem) {
    struct Case {
        bool horizontal;
        std::optional<int> stored;
        int item;
        float position;
    };
    // A stored index beyond the list is brought to the nearest end, so 9 becomes item 4 and -2
    // becomes item 0.
    const Case cases[] = {
        {true, std::nullopt, 0, 924},
        {true, 3, 3, -462},
        {true, 4, 4, -924},
        // An index from a longer list, or a broken one, keeps the list usable.
        {true, 9, 4, -924},
        {true, -2, 0, 924},
        // A column of 288-high cells steps by 238 and centres its top item at the lowest snap position.
        {false, std::nullopt, 0, -476},
        {false, 1, 1, -238},
        {false, 4, 4, 476},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "row" : "column") << ", stored "
                                        << (c.stored ? std::to_string(*c.stored) : "nothing"));
        test::ChooserRun fresh{320, 180};
        if (c.stored) fresh.preferences.SetInt("TestList", *c.stored);
        ListDescription spec;
        spec.horizontal = c.horizontal;
        fresh.AddScreen("ListScreen", test::ListScreen(spec));
        fresh.Open("ListScreen");
        ScrollListManager& list = fresh.List("TestList");
        // Keeps the stored number as it was read, even 9 or -2; the limit to the list's range
        // shows in currentCharacter.
        EXPECT_EQ(list.firstPos, c.stored.value_or(0));
        EXPECT_EQ(list.currentCharacter, c.item);
        EXPECT_EQ(list.ListPosition(), c.position);
        EXPECT_EQ(list.owner->localPosition,
                  c.horizontal ? (Vector3{c.position, 0, 0}) : (Vector3{0, c.position, 0}));
        // The first frame moves the large scale from item 0 to the item the list started on.
        fresh.Idle();
        EXPECT_FALSE(list.lerping) << "the start glide has nothing to cover";
        EXPECT_EQ(list.ListPosition(), c.position);
        for (int i = 0; i < 5; ++i) {
            float s = i == c.item ? 1.2f : 0.5f;
            EXPECT_EQ(list.listOfCharacters[i]->localScale, (Vector3{s, s, 1})) << "item " << i;
        }
    }
}

// The main screen about to open has its pictures decoded while the other screens are checked:
// the pages around the stored item, as the list will show them, not those it starts with.
TEST_F(ScrollListLayoutTest, TheCheckOfAWaitingMainScreenDecodesThePagesAroundTheStoredItem) {
    struct Case {
        std::optional<int> stored;
        const char* shown;
        const char* notShown;
    };
    // Each notShown page lies several items away from the stored one, so finding it would mean
    // that pages were decoded around the wrong item.
    const Case cases[] = {{std::nullopt, "pages/page0.png", "pages/page5.png"},
                          {5, "pages/page5.png", "pages/page0.png"},
                          {12, "pages/page12.png", "pages/page8.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        test::ChooserRun fresh;
        if (c.stored) fresh.preferences.SetInt("ColoringList", *c.stored);
        // The load is requested but no frame runs, so the main screen is still waiting when the
        // scenes are checked.
        fresh.Start().LoadScene("MainScene");
        fresh.engine->CheckAllScenes();
        // Gone, so whatever it decoded ahead has finished.
        fresh.engine.reset();
        const std::vector<std::string> decoded = fresh.textures.Decoded();
        auto has = [&](const std::string& file) {
            // The slash before the file name matters: "pages/page5.png" does not match a path
            // ending in "pages/page15.png".
            return std::any_of(decoded.begin(), decoded.end(), [&](const std::string& d) { return d.ends_with(file); });
        };
        EXPECT_TRUE(has(c.shown));
        EXPECT_FALSE(has(c.notShown));
        // The background does not depend on the stored item, so it must turn up in all three
        // cases.
        EXPECT_TRUE(has("ui/background_main.png"));
    }
}

TEST_F(ScrollListLayoutTest, AListOfOneItemCentresItAndKeepsBothArrowsInert) {
    ListDescription spec;
    spec.items = 1;
    ScrollListManager& list = Open(spec);
    // A single item has no neighbour to step to, so its one snap position is 0.
    EXPECT_EQ(list.snapPositions, std::vector<float>{0});
    run.Idle();
    EXPECT_EQ(list.listOfCharacters[0]->localScale, (Vector3{1.2f, 1.2f, 1}));
    // Pushes the list off its only snap position, to see the item shrink and then return.
    list.owner->localPosition.x = 100;
    run.Idle();
    // The scroll view pulls it back at once, since a single cell leaves no room to move.
    EXPECT_GT(list.listOfCharacters[0]->localScale.x, 0.5f);
    EXPECT_LT(list.listOfCharacters[0]->localScale.x, 1.2f);
    run.Idle(80);
    EXPECT_EQ(list.ListPosition(), 0);
    // The item is both first and last, so neither call may step or start the lock.
    run.Call("TestList.ForwardButtonPressed");
    run.Call("TestList.BackwardButtonPressed");
    EXPECT_EQ(list.currentCharacter, 0);
    EXPECT_FALSE(list.buttonPressed);
    EXPECT_FALSE(list.forwardButton->Find<Button>()->interactable);
    EXPECT_FALSE(list.backwardButton->Find<Button>()->interactable);
}

}  // namespace
}  // namespace crayvelle
