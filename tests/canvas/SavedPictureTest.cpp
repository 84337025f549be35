/*
 * Checks how a canvas keeps its pixels as Base64 text under a preference key and reads them back.
 * The canvases that OpenCanvas returns share the fixture's store and log, so one canvas can save
 * and a second can reopen the entry. SaveImage writes the text, gives the picture the next stamp
 * number and flushes once. LoadImage returns the bytes, or nothing when the key is missing or the
 * entry does not fit the canvas. Order matters for damaged entries: the load has to fail on a
 * canvas before its save puts the old text aside.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/Base64.h"
#include "canvas/PictureStamps.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "tests/canvas/RegionTestSupport.h"
#include "tests/support/WatchedPreferences.h"

namespace crayvelle::test {
namespace {


class SavedPicture : public ::testing::Test {
protected:
    // Gives an opaque white canvas, four bytes of 255 per pixel. It holds pointers to the
    // fixture's store and log, so it must not outlive the test. The size is multiplied as size_t,
    // starting from the cast width.
    ColoringBookCanvas OpenCanvas(int width, int height) {
        ColoringBookCanvas canvas;
        canvas.texWidth = width;
        canvas.texHeight = height;
        canvas.pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
        canvas.preferences = &store;
        canvas.log = &log;
        return canvas;
    }

    WatchedPreferences store;
    MemoryLog log;
};

// Red then white is the eight bytes FF 00 00 FF FF FF FF FF. Base64 turns each three bytes into
// four characters: FF 00 00 gives "/wAA", FF FF FF gives "////", and the last two bytes give
// "//8=" with one padding sign, so 12 in total.
TEST_F(SavedPicture, TwoByOneEntryIsTwelveCharactersAndReadsBack) {
    ColoringBookCanvas canvas = OpenCanvas(2, 1);
    canvas.pixels = CanvasFromRows({"RW"}).bytes;
    canvas.SaveImage("ColoringList3");

    const std::string entry = store.GetString("ColoringList3");
    EXPECT_EQ(entry, "/wAA//////8=");
    EXPECT_EQ(entry.size(), 12u);
    EXPECT_EQ(store.saves.size(), 1u);

    // The second canvas starts all white, so the red pixel in the result can come from nowhere but
    // the stored text.
    ColoringBookCanvas reopened = OpenCanvas(2, 1);
    EXPECT_EQ(reopened.LoadImage("ColoringList3"), (Bytes{255, 0, 0, 255, 255, 255, 255, 255}));
    EXPECT_TRUE(log.Lines().empty());
}

// Two saves under one key leave the later bytes, and each call flushes by itself rather than
// waiting for a later one.
TEST_F(SavedPicture, SavingReplacesTheEarlierEntryAndFlushesEachTime) {
    ColoringBookCanvas canvas = OpenCanvas(1, 1);
    canvas.SaveImage("0");
    canvas.pixels = {1, 2, 3, 4};
    canvas.SaveImage("0");
    EXPECT_EQ(store.GetString("0"), EncodeBase64(Bytes{1, 2, 3, 4}));
    EXPECT_EQ(store.saves.size(), 2u);
}

// The gallery's order: each keep stamps the picture with the next number, beside its entry.
TEST_F(SavedPicture, EachSaveStampsThePictureNewerThanEveryOther) {
    // The numbers run 1 for ColoringList1, 2 for the camera picture and 3 for PaintingList0. The
    // second save of ColoringList1 then replaces its 1 with 4. SaveImage and StampPicture
    // therefore draw on one counter, and a picture's stamp moves forward when it is kept again.
    ColoringBookCanvas canvas = OpenCanvas(1, 1);
    canvas.SaveImage("ColoringList1");
    StampPicture(store, CameraPictureKey("MyPicture", 4));
    canvas.SaveImage("PaintingList0");
    canvas.SaveImage("ColoringList1");
    EXPECT_EQ(PictureStamp(store, "MyPicture_4"), 2);
    EXPECT_EQ(PictureStamp(store, "PaintingList0"), 3);
    EXPECT_EQ(PictureStamp(store, "ColoringList1"), 4);
    EXPECT_EQ(PictureStamp(store, "ColoringList2"), 0) << "never kept";
    // The stamp is stored apart from the picture text, so the entry still decodes to exactly the
    // four pixel bytes.
    EXPECT_EQ(store.GetString("ColoringList1"), EncodeBase64(Bytes{255, 255, 255, 255})) << "the entry as it was";
}

// With the counter already at the top of int, one more step would overflow. The stamp stays at the
// maximum instead, so both pictures get the same number and neither falls behind older ones.
TEST_F(SavedPicture, AtTheLargestStampLaterPicturesTie) {
    store.SetInt(kPictureStampCounterKey, std::numeric_limits<int>::max());
    StampPicture(store, "ColoringList1");
    StampPicture(store, "ColoringList2");
    EXPECT_EQ(PictureStamp(store, "ColoringList1"), std::numeric_limits<int>::max());
    EXPECT_EQ(PictureStamp(store, "ColoringList2"), std::numeric_limits<int>::max());
}

// A key that was never written is an ordinary blank page, not damage, so the load gives nothing
// and the log stays empty.
TEST_F(SavedPicture, NoEntryGivesNothingWithoutALogLine) {
    ColoringBookCanvas canvas = OpenCanvas(2, 1);
    EXPECT_EQ(canvas.LoadImage("ColoringList5"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SavedPicture, ReopenedPaintingIsUnchangedAndCannotBeUndone) {
    ColoringBookCanvas painted = OpenCanvas(4, 3);
    painted.pixels = CanvasFromRows({"RGBY", "WKRR", ".BGW"}).bytes;
    painted.SaveImage("PaintingList1");

    // Opening as set-up does: a fresh history whose first snapshot is the loaded picture.
    ColoringBookCanvas reopened = OpenCanvas(4, 3);
    // The history must be reset before ReplaceFirst, which swaps the first snapshot in place
    // instead of adding one. With a single snapshot there is nothing earlier to go back to.
    reopened.ResetHistory();
    std::optional<Bytes> loaded = reopened.LoadImage("PaintingList1");
    ASSERT_TRUE(loaded.has_value());
    reopened.pixels = *loaded;
    reopened.undoPixels.ReplaceFirst(*loaded);

    EXPECT_TRUE(PixelsMatch(reopened.pixels, painted.pixels, 4));
    EXPECT_FALSE(reopened.CanUndo());
    // Undo is called although CanUndo is false: it must then leave the pixels alone instead of
    // bringing back the white canvas that was there before loading.
    reopened.Undo();
    EXPECT_TRUE(PixelsMatch(reopened.pixels, painted.pixels, 4));
}

// Two checks are told apart by their log lines: text that does not decode, and text that decodes
// to the wrong number of bytes. A 2 x 1 canvas needs 2 * 1 * 4 = 8 bytes.
TEST_F(SavedPicture, DamagedEntryOpensWhiteWithOneLogLineAndStaysStored) {
    struct Case {
        const char* name;
        std::string entry;
        std::string logLine;
    };
    const std::string tail = "; opening a white canvas";
    // The first three entries each spoil the valid "/wAA//////8=" in one way. The '*' keeps the
    // length at 12, so the alphabet alone fails; dropping '=' leaves 11 characters; the line break
    // must be refused, not skipped. The size cases are valid Base64 of 4 and 12 bytes.
    const Case cases[] = {
        {"characters outside the alphabet", "/wAA/////*8=",
         "Saved picture \"ColoringList3\" is not valid Base64" + tail},
        {"length not a multiple of four", "/wAA//////8", "Saved picture \"ColoringList3\" is not valid Base64" + tail},
        {"line break inside", "/wAA\n//////8=", "Saved picture \"ColoringList3\" is not valid Base64" + tail},
        {"entry of a smaller picture", EncodeBase64(Bytes{255, 0, 0, 255}),
         "Saved picture \"ColoringList3\" holds 4 bytes, expected 8" + tail},
        {"entry of a larger picture", EncodeBase64(Bytes(12, 9)),
         "Saved picture \"ColoringList3\" holds 12 bytes, expected 8" + tail},
        {"empty string", "", "Saved picture \"ColoringList3\" holds 0 bytes, expected 8" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a store and log of its own, so the exact comparison of log lines sees
        // just this load. The canvas is pointed away from the fixture's pair below.
        WatchedPreferences damaged;
        damaged.SetString("ColoringList3", c.entry);
        MemoryLog damageLog;
        ColoringBookCanvas canvas = OpenCanvas(2, 1);
        canvas.preferences = &damaged;
        canvas.log = &damageLog;

        EXPECT_EQ(canvas.LoadImage("ColoringList3"), std::nullopt);
        EXPECT_EQ(damageLog.Lines(), std::vector<std::string>{c.logLine});
        EXPECT_EQ(damaged.GetString("ColoringList3"), c.entry);
        // Loading must not flush or rewrite anything; the damaged text stays as it was until a
        // save replaces it.
        EXPECT_TRUE(damaged.saves.empty());
    }
}

// The home press after a damaged entry opened white stores the new picture and keeps the damaged
// text beside it, in the same save; a later damaged entry gets a key of its own.
TEST_F(SavedPicture, AnEntryThatCouldNotBeOpenedIsKeptAsideWhenTheNewPictureIsStored) {
    // One entry that does not decode and one that decodes to 4 bytes where 8 are needed: both
    // kinds of failure must be kept aside.
    const std::vector<std::string> damaged{"/wAA/////*8=", EncodeBase64(Bytes{255, 0, 0, 255})};
    const std::vector<std::string> asideKeys{"ColoringList3.unreadable", "ColoringList3.unreadable-2"};
    for (std::size_t visit = 0; visit < damaged.size(); ++visit) {
        SCOPED_TRACE(visit);
        // On the second visit this overwrites the good picture stored by the first, while
        // "ColoringList3.unreadable" is still taken. The next free name is then
        // "ColoringList3.unreadable-2", so the earlier text is not lost.
        store.SetString("ColoringList3", damaged[visit]);
        ColoringBookCanvas canvas = OpenCanvas(2, 1);
        ASSERT_EQ(canvas.LoadImage("ColoringList3"), std::nullopt);
        canvas.pixels = CanvasFromRows({"RW"}).bytes;
        const std::size_t savesBefore = store.saves.size();

        canvas.SaveImage("ColoringList3");

        // An ASSERT, because the lines below read the newest flush. Both values are looked up in
        // that one flush, which proves that the new picture is never written out ahead of the old
        // text.
        ASSERT_EQ(store.saves.size(), savesBefore + 1);
        EXPECT_EQ(std::get<std::string>(store.saves.back().at("ColoringList3")), "/wAA//////8=");
        EXPECT_EQ(std::get<std::string>(store.saves.back().at(asideKeys[visit])), damaged[visit]);
        EXPECT_EQ(log.Lines().back(), "Saved picture \"ColoringList3\" could not be opened; kept it as \"" +
                                          asideKeys[visit] + "\" before storing the new one");
    }
    // A picture that opened well is replaced as usual.
    ColoringBookCanvas canvas = OpenCanvas(2, 1);
    // The last visit stored a valid entry, so this load succeeds and leaves nothing to put aside.
    // A third side key would have ended in "-3".
    ASSERT_TRUE(canvas.LoadImage("ColoringList3").has_value());
    canvas.SaveImage("ColoringList3");
    EXPECT_FALSE(store.HasKey("ColoringList3.unreadable-3"));
}

}  // namespace
}  // namespace crayvelle::test
