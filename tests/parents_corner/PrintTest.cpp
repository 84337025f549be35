// Print: the chosen picture, as the child sees it and the export writes it, goes to the printer,
// and the printer's answer is written on the corner's line.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "canvas/Base64.h"
#include "engine/UiImage.h"
#include "platform/MainThreadQueue.h"
#include "support/PrintingThread.h"
#include "tests/parents_corner/CornerRun.h"
#include "tests/support/ZipReading.h"

namespace crayvelle::test {
namespace {

// Prints from the corner through two kinds of printer: one that answers within the call, and one
// that answers from another thread by way of the main thread's queue. With the first, the tests
// compare the pixels sent with the chosen picture and the exported PNG, and check what is shown
// when nothing could be printed. With the second, the job waits until the test releases it, so
// frames can run, a second print can be tried or the corner can be left in the meantime. The
// outcome is read from the corner's state and the message object.
constexpr const char* kMessage = "UI/CornerPanel/Columns/PictureColumn/Message";

std::vector<std::uint8_t> Stripes(int width, int height) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t p = 0; p < bytes.size(); p += 4) {
        // Red follows the column and blue the row, so a shifted or swapped picture does not match.
        // At width 1024, byte 4100 is column 1 of row 1, giving red 5 and blue 1.
        bytes[p] = static_cast<std::uint8_t>(p / 4 % static_cast<std::size_t>(width) * 5);
        bytes[p + 1] = 90;
        bytes[p + 2] = static_cast<std::uint8_t>(p / 4 / static_cast<std::size_t>(width));
        bytes[p + 3] = 255;
    }
    return bytes;
}

class Print : public ::testing::Test {
protected:
    // Not done in a constructor, because tests store their pictures first and one of them opens
    // the corner twice.
    void Open() {
        run.Open("ParentsCorner");
        run.PassGate();
    }
    bool MessageShown() const { return run.Object(kMessage).Shown(); }
    const UiImage& Words() const { return *run.Object(kMessage).Find<UiImage>(); }

    CornerRun run;
};

TEST_F(Print, SendsTheChosenPictureAsTheExportWritesItAndWritesTheAnswer) {
    run.preferences.SetString("ColoringList4", EncodeBase64(Stripes(1024, 576)));
    run.preferences.SetInt("ColoringList4.savedAt", 5);
    run.preferences.SetString("PaintingList0", EncodeBase64(std::vector<std::uint8_t>(1024 * 576 * 4, 200)));
    // The higher stamp puts this picture first, so one press of the next arrow leads to
    // ColoringList4 and shows that the print follows the choice.
    run.preferences.SetInt("PaintingList0.savedAt", 9);
    Open();
    EXPECT_FALSE(MessageShown());

    run.Call("OnNextPictureButtonClicked");
    run.Call("OnPrintButtonClicked");
    // Exported in the same run, so the pixels sent to the printer can be compared with the PNG of
    // the same picture.
    run.Call("OnExportAllButtonClicked");

    ASSERT_EQ(run.printer.prints.size(), 1u);
    const auto& sent = run.printer.prints[0];
    EXPECT_EQ(sent.title, "Crayvelle ColoringList4") << "the chosen picture, not the newest";
    const Texture& chosen = *run.Controller<ParentsCornerManager>().ChosenPicture();
    EXPECT_TRUE(std::equal(sent.rgba.begin(), sent.rgba.end(), chosen.Bytes().begin(), chosen.Bytes().end()));
    const std::vector<ZipEntry> files = ReadStoredZip(run.exports.files.at(0).bytes);
    // Looked up by name, because the zip also holds the other picture.
    const auto file = std::find_if(files.begin(), files.end(), [](const ZipEntry& f) { return f.name == "ColoringList4.png"; });
    ASSERT_NE(file, files.end());
    const Texture exported = run.png.Decode(file->bytes, file->name);
    EXPECT_EQ(sent.width, exported.Width());
    EXPECT_EQ(sent.height, exported.Height());
    EXPECT_TRUE(std::equal(sent.rgba.begin(), sent.rgba.end(), exported.Bytes().begin(), exported.Bytes().end()));
    EXPECT_EQ(run.Corner()["printMessage"], "The picture is on its way to the printer.");
    EXPECT_TRUE(MessageShown());
    ASSERT_TRUE(Words().sprite);
    EXPECT_GT(Words().sprite->Width(), Words().sprite->Height()) << "the answer is written in lines";
}

struct Unprinted {
    const char* name;
    bool printer;
    bool picture;
    // What the printer would answer. It is left at its default in the two cases where no job
    // should reach the printer.
    PrintOutcome answer;
    const char* shown;
};

const Unprinted kUnprinted[] = {
    {"no_printing_here", false, true, {}, "Printing is not available here."},
    {"no_picture_yet", true, false, {}, "There is no picture to print yet."},
    {"printer_refuses", true, true, {false, "No printer is set up. Add one in the computer's settings, then try again."},
     "No printer is set up. Add one in the computer's settings, then try again."},
};

TEST(PrintNotSent, SaysWhyNothingWasPrinted) {
    for (const Unprinted& c : kUnprinted) {
        CornerRun each;
        if (!c.printer) each.boundary.printer = nullptr;
        if (c.picture) each.preferences.SetString("PaintingList2", EncodeBase64(Stripes(1024, 576)));
        each.printer.answer = c.answer;
        each.Open("ParentsCorner");
        each.PassGate();

        each.Call("OnPrintButtonClicked");

        EXPECT_EQ(each.Corner()["printMessage"], c.shown) << c.name;
        EXPECT_TRUE(each.Object(kMessage).Shown()) << c.name;
        // A printer that refuses has still been given the picture, so it counts one job; without a
        // printer or a picture the count stays at zero.
        EXPECT_EQ(each.printer.prints.size(), c.printer && c.picture ? 1u : 0u) << c.name;
    }
}

TEST_F(Print, TheAnswerIsGoneWhenTheCornerOpensAgainOrAProblemTakesTheLine) {
    run.preferences.SetString("PaintingList2", EncodeBase64(Stripes(1024, 576)));
    Open();
    run.Call("OnPrintButtonClicked");
    run.Call("OnLeaveCornerButtonClicked");
    run.Frames(1);
    Open();
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(run.Corner()["printMessage"], "");

    // Puts an answer on the line again, so the failed start afresh below has something to replace.
    run.Call("OnPrintButtonClicked");
    run.preferences.failing = true;
    run.Call("OnStartAfreshButtonClicked");
    run.Call("OnConfirmYesButtonClicked");
    EXPECT_EQ(run.Corner()["printMessage"], "") << "one line: the problem replaces the answer";
    EXPECT_NE(run.Corner()["problem"], "");
}

// A printer that answers from another thread, as the desktop's lp does, held until the test lets it.
class SlowPrint : public ::testing::Test {
protected:
    SlowPrint() {
        run.boundary.printer = &printing;
        // The same queue is given to the printing thread, which posts its answers there for the
        // run's frames to carry out.
        run.boundary.mainThread = &queue;
        run.preferences.SetString("PaintingList2", EncodeBase64(Stripes(1024, 576)));
        run.Open("ParentsCorner");
        run.PassGate();
    }
    ~SlowPrint() override {
        // Lets a waiting job go when a test ends early; otherwise it would stay at the gate. The
        // flag matters because setting a promise twice throws.
        if (!let) release.set_value();
    }
    void Let() {
        release.set_value();
        let = true;
    }
    // Frames until the corner stops printing, at most 5 s of them.
    void FramesUntilAnswered() {
        // The limit turns an answer that never comes into a failed check instead of a hang. The
        // short sleep gives the printing thread time to post, and the frame then delivers the
        // answer.
        for (int frame = 0; run.Corner()["printing"] && frame < 5000; ++frame) {
            run.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    CornerRun run;
    std::promise<void> release;
    // Shared, so that more than one job can wait on it; once released, later jobs pass straight
    // through.
    std::shared_future<void> gate = release.get_future().share();
    bool let = false;
    // Atomic because the printing thread raises it while the test's thread reads it.
    std::atomic<int> prints = 0;
    MainThreadQueue queue;
    // Declared last, so it is destroyed first, while the gate, the counter, the queue and the log
    // it refers to still exist.
    PrintingThread printing{[this](const PrintJob&, Log&) {
                                ++prints;
                                gate.wait();
                                return PrintOutcome{true, "The picture is on its way to the printer."};
                            },
                            queue, run.log};
};

TEST_F(SlowPrint, ShowsPrintingWhileTheFramesGoOnIgnoresASecondPrintThenShowsTheAnswer) {
    run.Call("OnPrintButtonClicked");
    // The job is held at the gate during these frames, so their running at all shows that the main
    // thread does not wait for the printer.
    run.Frames(30);
    run.Call("OnPrintButtonClicked");
    run.Frames(30);

    EXPECT_EQ(run.Corner()["printMessage"], "Printing...");
    EXPECT_TRUE(run.Corner()["printing"]);
    EXPECT_TRUE(run.Object(kMessage).Shown());
    Let();
    FramesUntilAnswered();
    EXPECT_EQ(run.Corner()["printMessage"], "The picture is on its way to the printer.");
    EXPECT_FALSE(run.Corner()["printing"]);
    EXPECT_EQ(prints, 1) << "the second PRINT did nothing";
}

// The corner is gone when the answer comes; ASan sees any use of it.
TEST_F(SlowPrint, AnAnswerAfterTheCornerWasLeftIsDropped) {
    run.Call("OnPrintButtonClicked");
    run.Call("OnLeaveCornerButtonClicked");
    run.Frames(2);
    ASSERT_EQ(run.Scene(), "MainScene");
    Let();
    // A print is taken again only once the first has posted its answer.
    std::optional<PrintOutcome> next;
    // While the first job is still out, Start answers at once with sent false, and the loop tries
    // again. When Start returns without having answered, the job was taken and the loop ends.
    for (int tries = 0; (!next || !next->sent) && tries < 5000; ++tries) {
        next.reset();
        printing.Start({}, [&](const PrintOutcome& outcome) { next = outcome; });
        if (!next) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The second answer arrives through the queue, so frames must run to deliver it. The first was
    // posted earlier and is carried out on the way, after its corner has gone.
    for (int frame = 0; !next && frame < 5000; ++frame) {
        run.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(next) << "the frames ran the first print's answer, then the second's";
    EXPECT_EQ(run.Scene(), "MainScene");
}

}  // namespace
}  // namespace crayvelle::test
