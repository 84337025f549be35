// Frames drawn only where something changed equal frames drawn whole: two runs take the same
// input on both screens, every tool, the lists, the pickers and the themes, one of them with
// every frame drawn whole, and after every frame their pictures are the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/lib/ControllerSetup.h"
#include "support/FileBytes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle::test {

namespace {

// The same input to both runs, frame by frame, their frames compared after each.
class BothWays {
public:
    BothWays(int width, int height)
        : inPart(AppControllers(), CRAYVELLE_SOURCE_DIR "/assets/scenes", width, height),
          whole(AppControllers(), CRAYVELLE_SOURCE_DIR "/assets/scenes", width, height) {
        whole.fullRedraw = true;
    }

    void Open(const std::string& scene) {
        inPart.Open(scene);
        whole.Open(scene);
        Frame(test::Idle());
    }
    void Frame(PointerState pointer) {
        inPart.Frame(pointer);
        whole.Frame(pointer);
        ++frames;
        const auto a = inPart.engine->LastFrame().Bytes(), b = whole.engine->LastFrame().Bytes();
        ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()))
            << "frame " << frames << " of " << step << " differs from the frame drawn whole";
    }
    void Idle(int count) {
        for (int i = 0; i < count; ++i) Frame(test::Idle());
    }
    void Tap(const std::string& name) {
        step = "tap " + name;
        SceneObject* object = inPart.engine->FindLiveObject(name);
        ASSERT_NE(object, nullptr) << "no live object " << name;
        const Rect r = *inPart.engine->ScreenRectOf(*object);
        const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Frame(Pressed(at));
        Frame(Released(at));
        Idle(2);
    }
    // A drag from one point to another in steps pixels a frame, released at its end.
    void Drag(Vector2 from, Vector2 to, float step = 40) {
        this->step = "drag";
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const int moves = std::max(1, static_cast<int>(length / step));
        Frame(Pressed(from));
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / moves;
            Frame(Held({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        }
        Frame(Released(to));
        Idle(2);
    }
    Vector2 Size() const { return inPart.engine->ScreenSize(); }

private:
    HeadlessScreen inPart;
    HeadlessScreen whole;
    int frames = 0;
    std::string step = "opening";
};

using Session = std::function<void(BothWays&)>;

// Across the middle of the screen, where the canvas is.
void Stroke(BothWays& run) {
    const Vector2 size = run.Size();
    run.Drag({size.x * 0.3f, size.y * 0.45f}, {size.x * 0.65f, size.y * 0.55f});
}

void PaintingTools(BothWays& run) {
    run.Open("PaintScene");
    for (const char* tool : {"Pencil", "Marker", "Spray", "Magic", "Mirror"}) {
        run.Tap(std::string(tool));
        Stroke(run);
    }
    // The mirror line leaves the camera's frame and comes back, then goes with the pencil.
    run.Tap("Camera");
    run.Idle(3);
    run.Tap("Pencil");
    run.Tap("Size3");
    run.Tap("Color4");
    run.Tap("Eraser");
    Stroke(run);
    run.Tap("Undo");
    run.Tap("Redo");
    run.Tap("Bucket");
    run.Tap("Color1");
    Stroke(run);
    run.Tap("Clear");
    run.Tap("Home");
    run.Idle(3);
}

void Pickers(BothWays& run) {
    run.Open("PaintScene");
    run.Tap("Stickers");
    run.Tap("Sticker2");
    Stroke(run);
    run.Tap("Patterns");
    run.Tap("Pattern3");
    Stroke(run);
    run.Tap("Theme");
    Stroke(run);
    run.Tap("Theme");
    run.Tap("Stickers");
    run.Tap("Close");
}

void Lists(BothWays& run) {
    run.Open("MainScene");
    const Vector2 size = run.Size();
    run.Drag({size.x * 0.7f, size.y * 0.5f}, {size.x * 0.2f, size.y * 0.5f}, 60);
    run.Idle(30);
    run.Tap("ColoringListForward");
    run.Idle(20);
    run.Tap("PaintingTab");
    run.Tap("PaintingListForward");
    run.Idle(20);
    run.Tap("ColoringTab");
    run.Tap("Page3");
    run.Idle(3);
    Stroke(run);
    run.Tap("Home");
    run.Idle(5);
}

struct Case {
    const char* name;
    Session session;
    int width, height;
};

const Case kCases[] = {
    {"every painting tool", PaintingTools, 1280, 720},
    {"the pickers and themes", Pickers, 1280, 720},
    {"the lists and opening a page", Lists, 1280, 720},
    {"the lists standing upright", Lists, 450, 800},
};

}  // namespace

TEST(FullRedraw, FramesDrawnInPartEqualFramesDrawnWhole) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BothWays run(c.width, c.height);
        c.session(run);
        if (HasFatalFailure()) return;
    }
}

// The option of the program: the browser test's session, its screenshots the same bytes both ways.
TEST_F(AppRun, TheFullRedrawOptionGivesTheSameScreenshots) {
    const std::vector<std::uint8_t> text = ReadFileBytes(CRAYVELLE_SOURCE_DIR "/tests/web/session.txt");
    const std::string script(text.begin(), text.end());
    const std::vector<std::string> shots{"main.png", "opened.png", "painted.png", "mirrored.png", "home.png"};
    std::vector<std::vector<std::uint8_t>> inPart;
    ASSERT_EQ(RunScript(script, {}, AppControllers()).exitCode, 0);
    for (const std::string& shot : shots) inPart.push_back(ReadBytes(shot));
    std::filesystem::remove_all(DataDir());
    const RunResult whole = RunScript(script, {"--full-redraw"}, AppControllers());
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(ReadBytes(shots[i]), inPart[i]) << shots[i];
}

}  // namespace crayvelle::test
