#include "backends/cups_print/CupsPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <optional>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "support/MemoryLog.h"
#include "support/PrintingThread.h"
#include "tests/cups_print/PdfReading.h"
#include "tests/cups_print/StandInLp.h"
#include "tests/support/CanvasStrings.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

using test::CanvasFromRows;
using test::RgbImage;
using test::StandInLp;
using test::StringCanvas;
using test::TempFolder;

// Outcomes are compared with these texts word for word, so a change of wording in the printer must
// be repeated here.
constexpr const char* kSent = "The picture is on its way to the printer.";
constexpr const char* kNotMade = "The picture could not be made ready to print. Try again.";
constexpr const char* kNoPrinting = "This computer cannot print yet. Add a printer in the computer's settings, then try again.";
constexpr const char* kNoPrinter = "No printer is set up. Add one in the computer's settings, then try again.";
constexpr const char* kRefused = "The printer did not take the picture. Check that it is on and set up, then try again.";
// Quotes, a dollar and a semicolon would change the command if a shell read it.
constexpr const char* kTitle = "Cat's \"day\" $HOME; -t x";

// Looks for the part anywhere in any line, so tests need not repeat the whole line around it.
bool HasLine(const MemoryLog& log, const std::string& part) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Throws if the folder does not exist, so a removed spool folder would not pass as an empty one.
bool IsEmptyFolder(const std::filesystem::path& folder) { return std::filesystem::is_empty(folder); }

// The temporary folder of the PDFs, and a place for the stand-in and what it keeps.
class PrintTest : public testing::Test {
protected:
    // The lambda copies the paper, so the printer does not depend on the caller's reference after
    // this returns.
    CupsPrinter PrinterOn(const Paper& paper) {
        return CupsPrinter(log, spool.Path(), [paper] { return paper; });
    }
    PrintOutcome Print(CupsPrinter& printer, const StringCanvas& picture) {
        return printer.Print(picture.bytes, picture.width, picture.height, kTitle);
    }

    MemoryLog log;
    TempFolder spool;
    TempFolder work;
};

// Page sizes are in points, 72 to the inch, as the page is expected after any turning: a picture
// wider than it is high swaps A4's 595.276 by 841.89, while a square one stays upright.
struct PrintedCase {
    const char* name;
    std::vector<std::string> rows;
    Paper paper;
    double pageWidth;
    double pageHeight;
};

// Every border pixel is coloured, so the picture's edges show on the white page; the one
// transparent pixel prints as paper.
const PrintedCase kPrinted[] = {
    {"wide_on_A4_turned", {"RGBYR", "G.YKB", "BRGYK"}, A4Paper(), 841.89, 595.276},
    {"upright_on_A4", {"RGB", "Y.K", "BRG", "KYB", "GRY"}, A4Paper(), 595.276, 841.89},
    {"square_on_A4_upright", {"RGBY", "Y..K", "BRGK", "KYBR"}, A4Paper(), 595.276, 841.89},
    {"wide_on_Letter_turned", {"RGBYR", "G.YKB", "BRGYK"}, LetterPaper(), 792, 612},
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const PrintedCase& c, std::ostream* out) { *out << c.name; }

class PrintedPicture : public PrintTest, public testing::WithParamInterface<PrintedCase> {};

// Builds the pixels the PDF should embed, top row first and without alpha. The rows must not be
// empty and must be equally long, since the width comes from the first one.
RgbImage ExpectedImage(const std::vector<std::string>& rows) {
    RgbImage image{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
    for (const std::string& row : rows)
        for (char c : row) {
            // A dot is transparent and becomes white paper; at() throws for a letter the legend
            // lacks.
            const PixelColor color = c == '.' ? PixelColor{255, 255, 255, 255} : test::DefaultLegend().at(c);
            image.rgb.insert(image.rgb.end(), {color.r, color.g, color.b});
        }
    return image;
}

// The starting values are inside out, so the first inked pixel replaces all four. A blank page
// keeps them and fails the comparisons by a wide margin.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Finds the smallest box around everything that is not paper; right and bottom lie one past the
// last inked pixel, so they compare directly with page coordinates.
Box InkOn(const RgbImage& page) {
    Box box;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const std::uint8_t* p = page.At(x, y);
            // Nearly white counts as paper, so faint blending at the picture's edge does not widen
            // the box.
            if (p[0] > 250 && p[1] > 250 && p[2] > 250) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
    return box;
}

TEST_P(PrintedPicture, LpGetsOnePageWithThePictureAloneFittedInsideTheMargins) {
    const PrintedCase& c = GetParam();
    const StandInLp lp(work.Path(), "request id is Stand-in-7 (1 file(s))", "exit 0");
    CupsPrinter printer = PrinterOn(c.paper);
    const StringCanvas picture = CanvasFromRows(c.rows);

    const PrintOutcome outcome = Print(printer, picture);

    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(outcome.message, kSent);
    EXPECT_TRUE(HasLine(log, "sent to lp: request id is Stand-in-7"));
    const std::vector<std::string> arguments = lp.Arguments();
    // Must stop the test on failure, since the lines below index all three arguments.
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0], "-t");
    // The title arrives as one argument with its quotes, dollar and semicolon intact, which shows
    // that no shell has split or expanded it.
    EXPECT_EQ(arguments[1], kTitle);
    EXPECT_EQ(std::filesystem::path(arguments[2]).parent_path(), spool.Path());
    EXPECT_EQ(std::filesystem::path(arguments[2]).extension(), ".pdf");
    EXPECT_TRUE(IsEmptyFolder(spool.Path())) << "the PDF is left in the temporary folder";

    const test::PdfPages pages = test::PagesOf(lp.Received());
    EXPECT_EQ(pages.count, 1);
    EXPECT_NEAR(pages.width, c.pageWidth, 0.01);
    EXPECT_NEAR(pages.height, c.pageHeight, 0.01);
    const std::vector<std::filesystem::path> images = test::ImagesOf(lp.Received(), work.Path());
    ASSERT_EQ(images.size(), 1u);
    const RgbImage embedded = test::ReadPpm(images[0]);
    const RgbImage expected = ExpectedImage(c.rows);
    // The embedded image keeps the picture's own pixel size; the enlargement to the page is left
    // to the PDF.
    EXPECT_EQ(embedded.width, expected.width);
    EXPECT_EQ(embedded.height, expected.height);
    EXPECT_EQ(embedded.rgb, expected.rgb);

    // The 72 points are two margins of 36, and the smaller ratio wins so that both sides fit. For
    // the 5 by 3 picture on turned A4, 769.89 / 5 = 153.978 is less than 523.276 / 3 = 174.425, so
    // left is 36 and top is (595.276 - 461.934) / 2 = 66.671.
    const double scale = std::min((c.pageWidth - 72) / picture.width, (c.pageHeight - 72) / picture.height);
    const double left = (c.pageWidth - scale * picture.width) / 2, top = (c.pageHeight - scale * picture.height) / 2;
    const Box ink = InkOn(test::DrawnPage(lp.Received(), work.Path()));
    // The page is drawn at one pixel a point, so the tolerance allows for edges that fall between
    // pixels.
    EXPECT_NEAR(ink.left, left, 1.5);
    EXPECT_NEAR(ink.top, top, 1.5);
    EXPECT_NEAR(ink.right, c.pageWidth - left, 1.5);
    EXPECT_NEAR(ink.bottom, c.pageHeight - top, 1.5);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation other than underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, PrintedPicture, testing::ValuesIn(kPrinted),
                         [](const testing::TestParamInfo<PrintedCase>& info) { return std::string(info.param.name); });

struct LpFailure {
    const char* name;
    bool lpOnPath;
    const char* answer;
    const char* ending;
    const char* message;
    const char* logged;
};

const LpFailure kFailures[] = {
    {"no_lp_on_the_path", false, "", "", kNoPrinting, "cannot start lp (CUPS's printing command, in the package cups-client): No such file"},
    {"no_default_printer", true, "lp: Error - No default destination.", "exit 1", kNoPrinter,
     "not sent: lp exited with 1: lp: Error - No default destination."},
    {"printer_gone", true, "lp: The printer or class does not exist.", "exit 1", kNoPrinter,
     "lp exited with 1: lp: The printer or class does not exist."},
    {"scheduler_not_running", true, "lp: Error - Scheduler not responding.", "exit 1", kRefused,
     "lp exited with 1: lp: Error - Scheduler not responding."},
    {"lp_killed", true, "", "kill -KILL $$", kRefused, "lp was ended by a signal"},
};

void PrintTo(const LpFailure& c, std::ostream* out) { *out << c.name; }

class FailedPrint : public PrintTest, public testing::WithParamInterface<LpFailure> {};

TEST_P(FailedPrint, IsNotSentSaysWhatToDoLogsWhatFailedAndLeavesNoFile) {
    const LpFailure& c = GetParam();
    // Just one of the two is filled in, and both are declared out here so that the changed
    // environment lasts until the print and the checks are over.
    std::optional<StandInLp> lp;
    std::optional<test::ScopedEnvironment> nowhere;
    if (c.lpOnPath)
        lp.emplace(work.Path(), c.answer, c.ending);
    else
        nowhere.emplace("PATH", work.Path().c_str());
    CupsPrinter printer = PrinterOn(A4Paper());

    const PrintOutcome outcome = Print(printer, CanvasFromRows({"RG", "BY"}));

    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_TRUE(HasLine(log, std::string("Print: \"") + kTitle + "\" (2x2, on A4) not sent"));
    EXPECT_TRUE(HasLine(log, c.logged)) << (log.Lines().empty() ? "no log line" : log.Lines().back());
    EXPECT_TRUE(IsEmptyFolder(spool.Path())) << "the PDF is left in the temporary folder";
    EXPECT_EQ(lp && lp->Ran(), c.lpOnPath);
}

INSTANTIATE_TEST_SUITE_P(Lp, FailedPrint, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<LpFailure>& info) { return std::string(info.param.name); });

TEST_F(PrintTest, APictureWhoseBytesDoNotFitItsSizeIsNotHandedToLp) {
    const StandInLp lp(work.Path(), "request id is Stand-in-1 (1 file(s))", "exit 0");
    CupsPrinter printer = PrinterOn(A4Paper());
    const StringCanvas picture = CanvasFromRows({"RG", "BY"});

    // The picture has 2 * 2 * 4 = 16 bytes. 3 by 2 would need 24 and 0 by 0 none, but -2 by -2
    // also multiplies out to 16, so comparing the byte count is not enough and the sign matters
    // too.
    for (const auto& [width, height] : {std::pair{3, 2}, std::pair{0, 0}, std::pair{-2, -2}}) {
        const PrintOutcome outcome = printer.Print(picture.bytes, width, height, "Cat");
        EXPECT_FALSE(outcome.sent);
        EXPECT_EQ(outcome.message, kNotMade);
        EXPECT_TRUE(HasLine(log, "Print: \"Cat\" (" + std::to_string(width) + "x" + std::to_string(height) +
                                     ", on A4) cannot be made into a PDF: the picture's bytes do not fit its size"));
    }
    EXPECT_FALSE(lp.Ran());
}

TEST_F(PrintTest, APdfThatCannotBeWrittenIsNotHandedToLp) {
    const StandInLp lp(work.Path(), "request id is Stand-in-1 (1 file(s))", "exit 0");
    // The folder "gone" is never created, so making the PDF file inside it fails.
    CupsPrinter printer(log, spool / "gone", [] { return A4Paper(); });

    const PrintOutcome outcome = Print(printer, CanvasFromRows({"RG", "BY"}));

    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.message, kNotMade);
    EXPECT_TRUE(HasLine(log, "cannot be written: cannot create a file in " + (spool / "gone").string()));
    EXPECT_FALSE(lp.Ran());
}

// The desktop runs lp off the main thread: a print service that takes its time stops no frame.
TEST_F(PrintTest, ASlowLpHoldsUpNoFrameAndItsAnswerArrivesThroughTheQueue) {
    // The sleep of 0.3 seconds sets the scale for the time limits below.
    const StandInLp lp(work.Path(), "request id is Stand-in-9 (1 file(s))", "sleep 0.3\nexit 0");
    MainThreadQueue queue;
    PrintingThread printing(
        [this](const PrintJob& job, Log& printLog) {
            // The printer is made inside the job and writes to the log it is handed, not to the
            // fixture's. The job also reads the spool path through this, so the fixture must
            // outlive it.
            return CupsPrinter(printLog, spool.Path(), [] { return A4Paper(); }).Print(job.rgba, job.width, job.height, job.title);
        },
        queue, log);
    const StringCanvas picture = CanvasFromRows({"RG", "BY"});
    std::optional<PrintOutcome> answer;

    const auto started = std::chrono::steady_clock::now();
    // The callback writes to a local variable without a lock; that works because it runs inside
    // RunPending, on the thread that reads the variable.
    printing.Start({picture.bytes, picture.width, picture.height, kTitle}, [&](const PrintOutcome& outcome) { answer = outcome; });
    // The limit lies below the 300 milliseconds lp sleeps, so a Start that waited for lp would
    // exceed it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250)) << "Start must not wait for lp";
    int frames = 0;
    // Each turn stands for a frame. The cap ends the loop after 5000 turns of at least a
    // millisecond, so a lost answer fails the test instead of hanging it.
    for (; !answer && frames < 5000; ++frames) {
        queue.RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Stops here if no answer came, because the checks below dereference it.
    ASSERT_TRUE(answer);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300)) << "the answer waited for lp";
    EXPECT_GT(frames, 10) << "frames ran while lp slept";
    EXPECT_EQ(answer->message, kSent);
    EXPECT_TRUE(HasLine(log, "sent to lp: request id is Stand-in-9")) << "logged with the answer";
    EXPECT_EQ(test::PagesOf(lp.Received()).count, 1);
}

}  // namespace
}  // namespace crayvelle
