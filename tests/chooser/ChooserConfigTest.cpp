// Main-screen configuration that cannot work is refused when the screen is built, with a
// message naming the file, the object and what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/SceneError.h"
#include "tests/chooser/ChooserRun.h"
#include "tests/chooser/ListScreens.h"

namespace crayvelle {
namespace {

using test::ListDescription;

// Returns the refusal's message, or "opened" when there was none, a word that matches no expected
// message. Only SceneError is caught, so another exception still fails the test. Each call has its
// own run, so no screen carries over to the next.
std::string OpenFails(const std::string& screen) {
    test::ChooserRun run{320, 180};
    run.AddScreen("Broken", screen);
    try {
        run.Open("Broken");
    } catch (const SceneError& e) {
        return e.what();
    }
    return "opened";
}

// The check of every listed screen at start, from another screen, before the child goes there.
std::string StartUpCheckFails(const std::string& screen) {
    test::ChooserRun run{320, 180};
    run.AddScreen("Broken", screen);
    Engine& engine = run.Open("PaintScene");
    try {
        engine.CheckAllScenes();
    } catch (const SceneError& e) {
        return e.what();
    }
    return "passed";
}

TEST(ChooserConfigTest, BrokenPictureListsAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        ListDescription spec;
        std::string message;
    };
    // Starts from the default description, which opens without complaint, and changes only what
    // the case names. The refusal can then be put down to that change.
    auto with = [](auto change) {
        ListDescription spec;
        change(spec);
        return spec;
    };
    const Case cases[] = {
        {"empty prefix", with([](ListDescription& s) {
             s.config = {{"saveIndexString", ""}};
             s.prefix = "";
         }),
         "object \"UI/Viewport/List\": controllers[0]: field \"saveIndexString\": must not be empty"},
        {"arrows missing", with([](ListDescription& s) {
             // A null in config takes the field out of the controller altogether, while useButtons
             // keeps its default of true. That combination is what makes the arrow required.
             s.config = {{"backwardButton", nullptr}};
         }),
         "controllers[0]: field \"backwardButton\": needed when useButtons is set"},
        {"forward arrow missing", with([](ListDescription& s) {
             s.config = {{"forwardButton", nullptr}};
         }),
         "controllers[0]: field \"forwardButton\": needed when useButtons is set"},
        {"arrow without image", with([](ListDescription& s) {
             // The object "UI" exists and has a rect, so the path resolves and the missing image
             // is the reason for the refusal.
             s.config = {{"forwardButton", "UI"}};
         }),
         "field \"forwardButton\": object \"UI\" has no image"},
        {"arrow without button", with([](ListDescription& s) {
             // The outline picture gives each item an "Outline" child with an image but no button.
             // Without it the path below would lead nowhere and a different message would come.
             s.outline = "ui/dot.png";
             s.config = {{"backwardButton", "UI/Viewport/List/Item0/Outline"}};
         }),
         "field \"backwardButton\": object \"UI/Viewport/List/Item0/Outline\" has no button"},
        {"no grid", with([](ListDescription& s) { s.grid = false; }),
         "object \"UI/Viewport/List\": controllers[0]: picture list: the list content needs a rect and a grid"},
        {"scroll view on something else", with([](ListDescription& s) { s.content = "UI/Forward"; }),
         "object \"UI/Viewport/List\": controllers[0]: picture list: the parent must be a viewport with a rect and a "
         "scroll view "
         "whose content is this list"},
        {"no items", with([](ListDescription& s) { s.items = 0; }),
         "object \"UI/Viewport/List\": controllers[0]: picture list: needs at least one item"},
        {"item without image", with([](ListDescription& s) { s.itemImages = false; }),
         "object \"UI/Viewport/List\": controllers[0]: picture list: item \"Item0\" needs an image for its thumbnail"},
        {"cells overlapping entirely", with([](ListDescription& s) {
             // The default cell is 512 wide along this horizontal list, so a spacing of -512
             // leaves a step of 512 - 512 = 0 from one cell to the next. Zero is already refused,
             // not only a negative step.
             s.config = {{"spacing", -512}};
         }),
         "object \"UI/Viewport/List\": controllers[0]: picture list: cell size plus spacing along the list must be "
         "above 0"},
        {"misspelt field", with([](ListDescription& s) {
             // The correctly spelt horizontalList is still written by ListScreen, so the refusal
             // is for the extra name and not for a missing field.
             s.config = {{"horizontalLst", true}};
         }),
         "controllers[0]: unknown field \"horizontalLst\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string screen = test::ListScreen(c.spec);
        // Both ways to a screen are tried with the same text: opening it directly and the check at
        // start. A fault must not be caught by one and slip past the other.
        for (const std::string& message : {OpenFails(screen), StartUpCheckFails(screen)}) {
            // Looks for a part of the message, since some cases leave out the object's path in
            // front and other text may surround it.
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            // The file name comes from the name "Broken" under which both helpers add the screen.
            EXPECT_NE(message.find("Broken.json"), std::string::npos) << message;
        }
    }
}

TEST(ChooserConfigTest, ListButtonsNameTheirListsHandlers) {
    std::string screen = test::ListScreen({});
    std::string unqualified = screen;
    // Replaces the 17 characters of "TestList.LoadGame" at their first occurrence only, so one
    // item's button loses the list's name and the other items keep theirs. With another default
    // prefix, find would return npos and replace would throw.
    unqualified.replace(unqualified.find("TestList.LoadGame"), 17, "LoadGame");
    EXPECT_NE(OpenFails(unqualified).find("button.onClick[0]: unknown handler \"LoadGame\""), std::string::npos);
    // The same text without the edit opens, which shows that the missing prefix alone caused the
    // refusal.
    EXPECT_EQ(OpenFails(screen), "opened");
}

TEST(ChooserConfigTest, BrokenMainMenusAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::string fields;
        std::string message;
    };
    // Each entry is the inside of the MainManager controller's JSON, without its type. It has one
    // fault: a field left out, an object without a rect, or a path that leads to nothing.
    const Case cases[] = {
        {"menu missing", R"("paintingMenu": "UI/B", "coloringMenuButton": "UI/TabA", "paintingMenuButton": "UI/TabB")",
         "object \"Main\": controllers[0]: field \"coloringMenu\": missing"},
        {"tab without rect",
         R"("coloringMenu": "UI/A", "paintingMenu": "UI/B", "coloringMenuButton": "Main", "paintingMenuButton": "UI/TabB")",
         "field \"coloringMenuButton\": object \"Main\" has no rect"},
        {"no such menu",
         R"("coloringMenu": "UI/C", "paintingMenu": "UI/B", "coloringMenuButton": "UI/TabA", "paintingMenuButton": "UI/TabB")",
         "field \"coloringMenu\": no object at path \"UI/C\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fields are placed right after the type, inside the same controller. "Main" has no
        // rect on purpose, as the second case names it as a tab. The children of "UI" are A, B and
        // the two tabs, so "UI/C" does not exist.
        std::string screen = R"({"objects": [{"name": "Main", "controllers": [{"type": "MainManager", )" + c.fields +
                             R"(}]}, {"name": "UI", "rect": {}, "children": [{"name": "A", "rect": {}},
                             {"name": "B", "rect": {}}, {"name": "TabA", "rect": {"size": [10, 10]}},
                             {"name": "TabB", "rect": {"size": [10, 10]}}]}]})";
        std::string message = OpenFails(screen);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace crayvelle
