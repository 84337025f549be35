/*
 * Runs small test screens through a TestEngine and checks when controllers are created, started,
 * updated and destroyed as screens load, objects are destroyed and a grid changes. Recording
 * controllers append strings such as "First.OnStart" to a shared Events list, and the tests
 * compare that list after stepping frames by hand. Most checks clear the list just before the
 * frame of interest, so what follows belongs to that frame alone. LoadScene and Destroy are
 * requests whose controller events arrive in the next frame, so a test has to run a frame before
 * checking them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GridLayout.h"
#include "tests/engine/EngineTestSupport.h"

namespace crayvelle::test {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// The events of one label, in order.
std::vector<std::string> Of(const Events& events, const std::string& label) {
    std::vector<std::string> result;
    // The dot is part of the prefix, so "Late" matches "Late.OnStart" but would not match a label
    // that merely begins with the same letters, such as "Later.OnStart".
    for (const std::string& e : events)
        if (e.starts_with(label + ".")) result.push_back(e);
    return result;
}

TEST(SceneLifecycle, CreateThenStartBeforeTheFirstFrameThenOnFrameBeforeAfterFrame) {
    Events events;
    TestEngine run(TestControllers(events));
    run.Load("FirstScreen");
    EXPECT_THAT(events, ElementsAreArray({"First.OnCreate", "Keeper.OnCreate", "Late.OnCreate", "Twig.OnCreate"}))
        << "every controller of the screen is created with it, also on inactive objects";
    events.clear();
    run.Frame();
    // The matcher compares order as well as content: all starts come before the first OnFrame, and
    // all OnFrame calls before the first AfterFrame. Late is missing because its object is
    // inactive, although it was created above.
    EXPECT_THAT(events, ElementsAreArray({"First.OnStart", "Keeper.OnStart", "Twig.OnStart", "First.OnFrame", "Keeper.OnFrame",
                                          "Twig.OnFrame", "First.AfterFrame", "Keeper.AfterFrame", "Twig.AfterFrame"}));
    events.clear();
    // The second frame has no OnStart entries, which shows that starting happens once per
    // controller and not once per frame.
    run.Frame();
    EXPECT_THAT(events, ElementsAreArray({"First.OnFrame", "Keeper.OnFrame", "Twig.OnFrame", "First.AfterFrame",
                                          "Keeper.AfterFrame", "Twig.AfterFrame"}));
}

TEST(SceneLifecycle, ControllerActivatedDuringAFrameStartsBeforeItsFirstOnFrame) {
    struct Case {
        const char* name;
        bool fromAfterFrame;
    };
    for (const Case& c : {Case{"activated in OnFrame", false}, Case{"activated in AfterFrame", true}}) {
        Events events;
        TestEngine run(TestControllers(events));
        Engine& engine = run.Load("FirstScreen");
        // The hook runs in each frame, so the count limits the activation to one of them.
        // FrameCount() is 0 during the first frame, so a count of 1 means the second, when First
        // and its neighbours have already started.
        auto activate = [&](HookController&) {
            if (engine.Clock().FrameCount() == 1) run.Object("Panel/Late").SetShown(true);
        };
        (c.fromAfterFrame ? run.Hook("First").afterFrame : run.Hook("First").onFrame) = activate;
        run.Frames(4);
        std::vector<std::string> late = Of(events, "Late");
        // Stops here if the list is too short, since late[0] and late[1] are read next. The third
        // entry proves that Late also received a frame callback after its start.
        ASSERT_GE(late.size(), 3u) << c.name;
        EXPECT_EQ(late[0], "Late.OnCreate") << c.name;
        EXPECT_EQ(late[1], "Late.OnStart") << c.name << ": " << late[1] << " came first";
        EXPECT_EQ(std::count(late.begin(), late.end(), "Late.OnStart"), 1) << c.name;
    }
}

TEST(SceneLoading, LoadReplacesTheScreenExceptSurvivors) {
    Events events;
    TestEngine run(TestControllers(events));
    Engine& engine = run.Load("FirstScreen");
    run.Frames(2);
    engine.LoadScene("SecondScreen");
    EXPECT_EQ(engine.ActiveSceneName(), "FirstScreen") << "a load waits for the next frame";
    EXPECT_NE(engine.FindLiveObject("Panel"), nullptr);
    // Drops the events of the first two frames, so the lists below show just what the frame that
    // carries out the load does.
    events.clear();
    run.Frame();
    std::vector<std::string> destroyed;
    for (const std::string& e : events)
        if (e.ends_with(".Destroyed")) destroyed.push_back(e);
    // The order in which the old controllers go is left open. Keeper must not appear, because the
    // matcher also rejects extra entries.
    EXPECT_THAT(destroyed, UnorderedElementsAreArray({"First.Destroyed", "Late.Destroyed", "Twig.Destroyed"}));
    // The new screen goes through creation, start and both frame callbacks within the same frame
    // that removes the old one.
    EXPECT_THAT(Of(events, "Second"),
                ElementsAreArray({"Second.OnCreate", "Second.OnStart", "Second.OnFrame", "Second.AfterFrame"}));
    EXPECT_THAT(Of(events, "Keeper"), ElementsAreArray({"Keeper.OnFrame", "Keeper.AfterFrame"}))
        << "a survivor is neither created nor started again";
    EXPECT_EQ(engine.ActiveSceneName(), "SecondScreen");
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_EQ(engine.FindLiveObject("Panel"), nullptr);
    EXPECT_EQ(engine.FindLiveObject("Canvas"), nullptr);
    ASSERT_NE(engine.FindLiveObject("Keeper"), nullptr);
    EXPECT_EQ(run.Hook("Second").owner, engine.FindLiveObject("Manager"));
    // Handlers leave with the controller that registered them, so the survivor's handler stays
    // while the one from the old screen disappears.
    EXPECT_FALSE(engine.Handlers().Has("First.Tap"));
    EXPECT_TRUE(engine.Handlers().Has("Keeper.Tap"));
    EXPECT_TRUE(engine.Handlers().Has("Second.Tap"));
    EXPECT_EQ(engine.MainCamera()->backgroundColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(run.FramePixel(10, 10), TestEngine::kWhite) << "the new screen's camera draws the frame";
}

TEST(SceneLoading, LoadRequestedDuringAFrameTakesEffectAtTheNextOne) {
    Events events;
    TestEngine run(TestControllers(events));
    Engine& engine = run.Load("FirstScreen");
    run.Hook("First").onFrame = [&](HookController& self) {
        // Counting from 0, this is the third frame. Frames(2) below covers counts 0 and 1, so the
        // request falls into the single frame run after the events are cleared, and the load
        // itself into the one after that.
        if (engine.Clock().FrameCount() == 2) self.host->LoadScene("SecondScreen");
    };
    run.Frames(2);
    events.clear();
    run.Frame();
    EXPECT_THAT(Of(events, "First"), ElementsAreArray({"First.OnFrame", "First.AfterFrame"}))
        << "the rest of the frame still runs on the old screen";
    EXPECT_THAT(Of(events, "Second"), IsEmpty());
    events.clear();
    run.Frame();
    EXPECT_THAT(Of(events, "First"), ElementsAreArray({"First.Destroyed"}));
    EXPECT_EQ(Of(events, "Second").front(), "Second.OnCreate");
}

TEST(SceneLoading, ByIndexInTheScreenList) {
    Events events;
    TestEngine run(TestControllers(events));
    Engine& engine = *run.engine;
    EXPECT_EQ(engine.ActiveSceneIndex(), -1) << "nothing loaded yet";
    const std::vector<std::string> names = engine.SceneNames();
    // An assertion rather than an expectation, because names is indexed with values up to 6 in the
    // loop below.
    ASSERT_THAT(names, ElementsAreArray({"FirstScreen", "SecondScreen", "UiScreen", "ScrollScreen", "RoutineScreen",
                                         "RenderScreen", "EveryKeyScreen"}));
    // Visits each of the seven indexes once, jumping forwards and backwards, so a result that
    // merely counted upwards would not pass.
    for (int index : {2, 0, 6, 1, 5, 3, 4}) {
        engine.LoadScene(index);
        run.Frame();
        EXPECT_EQ(engine.ActiveSceneIndex(), index);
        EXPECT_EQ(engine.ActiveSceneName(), names[index]);
    }
    engine.LoadScene("UiScreen");
    run.Frame();
    EXPECT_EQ(engine.ActiveSceneIndex(), 2);
}

TEST(SceneLoading, UnknownScreensAreRefusedAtOnce) {
    Events events;
    TestEngine run(TestControllers(events));
    Engine& engine = run.Load("FirstScreen");
    struct Case {
        std::function<void()> load;
        const char* message;
    };
    const Case cases[] = {
        {[&] { engine.LoadScene(-1); }, "no screen at index -1 of the screen list"},
        {[&] { engine.LoadScene(7); }, "no screen at index 7 of the screen list"},
        {[&] { engine.LoadScene("ThirdScreen"); }, "no screen named \"ThirdScreen\" in the screen list"},
    };
    // Catches by hand because the message is compared too. The list holds seven screens, so 7 is
    // the first index past its end.
    for (const Case& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A refused request must leave nothing pending, otherwise this frame would switch screens or
    // fail.
    run.Frame();
    EXPECT_EQ(engine.ActiveSceneName(), "FirstScreen");
}

TEST(SceneDestroy, DestroyedObjectsGoWithTheirChildrenAtTheEndOfTheFrame) {
    struct Case {
        const char* name;
        // Paths are destroyed in this order, and a later one may lie beneath an earlier one.
        // run.Object must therefore still resolve a path whose parent was destroyed moments
        // before, as with "Panel" and then "Panel/Leaf/Twig".
        std::vector<const char*> destroy;
        std::vector<std::string> gone;       // labels of controllers destroyed
        std::vector<const char*> remaining;  // live objects afterwards
    };
    const Case cases[] = {
        {"a leaf", {"Panel/Leaf/Twig"}, {"Twig.Destroyed"}, {"Panel", "Leaf"}},
        {"a parent", {"Panel"}, {"Twig.Destroyed", "Late.Destroyed"}, {"Manager", "Keeper"}},
        {"grandparent and grandchild", {"Panel", "Panel/Leaf/Twig"}, {"Twig.Destroyed", "Late.Destroyed"}, {"Manager"}},
        {"grandchild and grandparent", {"Panel/Leaf/Twig", "Panel"}, {"Twig.Destroyed", "Late.Destroyed"}, {"Keeper"}},
        {"parent and child", {"Panel/Leaf", "Panel/Leaf/Twig"}, {"Twig.Destroyed"}, {"Panel", "Manager"}},
        {"a survivor", {"Keeper"}, {"Keeper.Destroyed"}, {"Manager", "Panel"}},
        {"the same object twice", {"Panel/Leaf", "Panel/Leaf"}, {"Twig.Destroyed"}, {"Panel"}},
    };
    for (const Case& c : cases) {
        Events events;
        TestEngine run(TestControllers(events));
        Engine& engine = run.Load("FirstScreen");
        run.Frame();
        for (const char* path : c.destroy) engine.Destroy(run.Object(path));
        // FindLiveObject takes a bare name, so the part after the last slash is cut out:
        // "Panel/Leaf/Twig" gives "Twig". Without a slash rfind returns npos, and npos + 1 wraps
        // to 0, which keeps the whole of "Panel".
        for (const char* path : c.destroy)
            EXPECT_EQ(engine.FindLiveObject(std::string(path).substr(std::string(path).rfind('/') + 1)), nullptr)
                << c.name << ": " << path << " is no longer live once destroyed";
        events.clear();
        run.Frame();
        std::vector<std::string> destroyed, updated;
        for (const std::string& e : events) {
            if (e.ends_with(".Destroyed")) destroyed.push_back(e);
            if (e.ends_with(".OnFrame")) updated.push_back(e.substr(0, e.find('.')));
        }
        // Extra entries fail as well, so an object reached twice, directly and through its parent,
        // must report its destruction once.
        EXPECT_THAT(destroyed, UnorderedElementsAreArray(c.gone)) << c.name;
        for (const std::string& g : c.gone)
            EXPECT_EQ(std::count(updated.begin(), updated.end(), g.substr(0, g.find('.'))), 0)
                << c.name << ": a destroyed controller is not updated";
        for (const char* name : c.remaining) EXPECT_NE(engine.FindLiveObject(name), nullptr) << c.name << ": " << name;
        run.Frame();
    }
}

TEST(SceneLayout, GridLayoutFollowsChangesMadeAfterTheScreenIsBuilt) {
    Events events;
    // The set-up function is offered each controller as it is made, so the label picks out the one
    // that changes the grid. The change happens in onCreate, before the first frame is run.
    TestEngine run(TestControllers(events, [](HookController& hook) {
        if (hook.label != "First") return;
        hook.onCreate = [](HookController& self) {
            SceneObject& grid = *self.host->FindLiveObject("Grid");
            grid.Find<GridLayout>()->cellSize = {80, 40};
            grid.Find<GridLayout>()->spacing = {-20, 0};
        };
    }));
    Engine& engine = run.Load("FirstScreen");
    auto lefts = [&] {
        std::vector<float> result;
        for (const char* name : {"Canvas/Grid/A", "Canvas/Grid/B", "Canvas/Grid/C"}) {
            const SceneObject& cell = run.Object(name);
            // Hidden cells are skipped, so the result has one entry per visible cell, in the order
            // A, B, C.
            if (!cell.Shown()) continue;
            Rect r = *engine.ScreenRectOf(cell);
            EXPECT_EQ(r.width, 80) << name;
            EXPECT_EQ(r.height, 40) << name;
            EXPECT_EQ(r.y, 340) << name;
            result.push_back(r.x);
        }
        return result;
    };
    run.Frame();
    // Cells 80 wide with spacing -20 start 60 apart. Three of them cover 3 * 80 - 2 * 20 = 200,
    // centred on x = 640, so the first starts at 540.
    EXPECT_THAT(lefts(), ElementsAreArray({540.0f, 600.0f, 660.0f})) << "set-up changes to the grid take effect";
    run.Object("Canvas/Grid/B").SetShown(false);
    run.Frame();
    // A and C now cover 2 * 80 - 20 = 140, so the row is centred again from 640 - 70 = 570.
    EXPECT_THAT(lefts(), ElementsAreArray({570.0f, 630.0f})) << "an inactive child leaves no gap";
}

}  // namespace
}  // namespace crayvelle::test
