// Export all: one PNG per picture with an entry, each the canvas with its outline over it as the
// painting screen draws it, named by list and item, all in one zip at the export place.
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/image_codecs/PngCodec.h"
#include "canvas/Base64.h"
#include "tests/parents_corner/CornerRun.h"
#include "tests/support/ZipReading.h"

namespace crayvelle::test {
namespace {

// A canvas of bands of colours, so an outline drawn over the wrong pixel shows.
std::vector<std::uint8_t> Bands(int width, int height) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t p = 0; p < bytes.size(); p += 4) {
        // Turns the byte offset into a column. At width 1024, byte 4100 is pixel 1025, which is
        // column 1 of row 1, giving red 7 and green 1. Red wraps past 255, yet neighbouring
        // columns still differ.
        std::size_t x = p / 4 % static_cast<std::size_t>(width);
        bytes[p] = static_cast<std::uint8_t>(x * 7);
        bytes[p + 1] = static_cast<std::uint8_t>(p / 4 / static_cast<std::size_t>(width));
        bytes[p + 2] = 200;
        // Opaque, so the expected picture depends only on the outline blended over these colours.
        bytes[p + 3] = 255;
    }
    return bytes;
}

// Source over, rounded as the renderer does, worked out here on its own.
std::uint8_t Over(int src, int alpha, int dst) { return static_cast<std::uint8_t>((src * alpha + dst * (255 - alpha) + 127) / 255); }

// Blends the three colour bytes and leaves alpha as the canvas has it. Black at alpha 128 over 200
// gives (0 + 200 * 127 + 127) / 255, which is 100. The outline must be the size of the canvas,
// since one offset serves both.
std::vector<std::uint8_t> Expected(const std::vector<std::uint8_t>& canvas, const Texture& outline) {
    std::vector<std::uint8_t> out = canvas;
    std::span<const std::uint8_t> o = outline.Bytes();
    for (std::size_t p = 0; p < out.size(); p += 4)
        for (int k = 0; k < 3; ++k) out[p + k] = Over(o[p + k], o[p + 3], canvas[p + k]);
    return out;
}

class Export : public ::testing::Test {
protected:
    Export() {
        // The test expects ColoringList3 to carry the outline of page3, so the key and the file
        // name have to change together.
        outline = codec.DecodeFile(CRAYVELLE_SOURCE_DIR "/assets/pages/page3.png");
        // Takes its size from the outline, so the two line up byte for byte in Expected.
        page = Bands(outline.Width(), outline.Height());
        blank = Bands(1024, 576);
        run.preferences.SetString("ColoringList3", EncodeBase64(page));
        run.preferences.SetString("PaintingList1", EncodeBase64(blank));
        // By name this damaged entry falls between the two good ones, so an export that stopped at
        // it instead of passing over it would show in the list of files.
        run.preferences.SetString("ColoringList5", "not a picture");
        run.Open("ParentsCorner");
        // The gate is left unanswered here, because these tests call the export handler directly.
        run.Frames(1);
    }
    std::vector<ZipEntry> Exported() {
        EXPECT_EQ(run.exports.files.size(), 1u);
        // The size check above does not end the test, so at() is used: with no export it throws
        // instead of reading past the end.
        return ReadStoredZip(run.exports.files.at(0).bytes);
    }

    PngCodec codec;
    Texture outline{1, 1, TextureFormat::RGBA32, false};
    std::vector<std::uint8_t> page, blank;
    CornerRun run;
};

TEST_F(Export, HoldsOnePngPerPictureWithAnEntryNamedByListAndItem) {
    run.Call("OnExportAllButtonClicked");
    std::vector<ZipEntry> files = Exported();
    std::vector<std::string> names;
    for (const ZipEntry& f : files) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ColoringList3.png", "PaintingList1.png"}));
    EXPECT_TRUE(run.exports.files[0].name.starts_with("Crayvelle")) << run.exports.files[0].name;
    EXPECT_TRUE(run.Logged("ColoringList5")) << "the damaged entry is named in the log";
    EXPECT_TRUE(run.Corner()["exportDoneShown"]);
    EXPECT_EQ(run.Corner()["folderLine"], "Kept as " + run.exports.files[0].name) << "the line says where it went";
    EXPECT_EQ(run.exports.opened, 1) << "the folder is shown";
}

TEST_F(Export, EachPngIsTheCanvasWithItsOutlineAtTheCanvasSize) {
    run.Call("OnExportAllButtonClicked");
    std::vector<ZipEntry> files = Exported();
    // Has to stop the test on failure, because the lines below index both files.
    ASSERT_EQ(files.size(), 2u);
    Texture colouring = codec.Decode(files[0].bytes, files[0].name);
    EXPECT_EQ(colouring.Width(), outline.Width());
    EXPECT_EQ(colouring.Height(), outline.Height());
    std::vector<std::uint8_t> expected = Expected(page, outline);
    // PNG keeps pixels exactly, so the comparison allows no tolerance; a single pixel blended or
    // rounded differently fails it.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), colouring.Bytes().begin()));
    Texture canvas = codec.Decode(files[1].bytes, files[1].name);
    EXPECT_TRUE(std::equal(blank.begin(), blank.end(), canvas.Bytes().begin())) << "a blank canvas has no outline";
}

TEST_F(Export, ARefusedWriteShowsTheFailureAndOpensNothing) {
    run.exports.refuse = true;
    // Read before the export, so the check below shows that a refusal leaves the line as it was.
    const nlohmann::json folderLine = run.Corner()["folderLine"];
    run.Call("OnExportAllButtonClicked");
    EXPECT_TRUE(run.Corner()["exportFailedShown"]);
    EXPECT_FALSE(run.Corner()["exportDoneShown"]);
    EXPECT_EQ(run.Corner()["folderLine"], folderLine) << "the line says nothing went anywhere";
    EXPECT_EQ(run.exports.opened, 0);
}

// Camera pictures go in beside the pictures in progress, each the decoded photo as a PNG.
TEST_F(Export, HoldsEachCameraPictureNamedByNumberAndDate) {
    const Texture photo = codec.DecodeFile(CRAYVELLE_SOURCE_DIR "/assets/pages/page1.png");
    run.AddCameraPicture("MyPicture_3_25-12-26.jpg", photo);
    // As a number 12 is above 3, but as text "3" sorts above "12", so ordering the bare names from
    // highest to lowest would put the wrong photo first.
    run.AddCameraPicture("MyPicture_12_01-01-27.jpg", photo);
    // Has x where the number belongs, so it is not taken for a camera picture although its content
    // is a good JPEG.
    run.AddCameraPicture("MyPicture_x_01-01-27.jpg", photo);
    // Put straight into the file map, past the encoder: the name is right, but three bytes are not
    // a JPEG.
    run.files.written["/data/MyPicture_4_02-01-27.jpg"] = {1, 2, 3};
    run.Call("OnExportAllButtonClicked");
    std::vector<ZipEntry> files = Exported();
    std::vector<std::string> names;
    for (const ZipEntry& f : files) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Camera12_01-01-27.png", "Camera3_25-12-26.png", "ColoringList3.png",
                                               "PaintingList1.png"}))
        << "newest first, as the gallery lists them; a file of another name and an unreadable one are left out";
    EXPECT_TRUE(run.Logged("MyPicture_4_02-01-27.jpg")) << "the unreadable photo is named in the log";
    Texture exported = codec.Decode(files[1].bytes, files[1].name);
    // Decodes the stored file for comparison, since the JPEG step has already changed the pixels
    // of the source picture. Index 1 above is the photo numbered 3, in the order just checked.
    Texture decoded = run.jpegDecoder.Decode(run.files.written.at("/data/MyPicture_3_25-12-26.jpg"), "photo");
    EXPECT_EQ(exported.Width(), photo.Width());
    EXPECT_EQ(exported.Height(), photo.Height());
    EXPECT_TRUE(std::ranges::equal(exported.Bytes(), decoded.Bytes())) << "the photo's own pixels";
}

// Nothing to export: no zip of nothing shown as done, but a line that says so.
TEST(ExportWithNoPictures, WritesNothingOpensNothingAndSaysSo) {
    for (const char* entry : {"", "not a picture"}) {
        SCOPED_TRACE(entry);
        // A new run for each round, so the second starts with no exports and no entries from the
        // first.
        CornerRun run;
        if (*entry) run.preferences.SetString("ColoringList2", entry);
        run.Open("ParentsCorner");
        run.PassGate();
        run.Call("OnExportAllButtonClicked");
        EXPECT_TRUE(run.exports.files.empty());
        EXPECT_EQ(run.exports.opened, 0);
        EXPECT_FALSE(run.Corner()["exportDoneShown"]);
        EXPECT_FALSE(run.Corner()["exportFailedShown"]);
        EXPECT_EQ(run.Corner()["folderLine"], "No pictures yet, so nothing was exported.");
    }
}

TEST(ExportWithoutPlace, SaysItIsNotAvailable) {
    CornerRun run;
    // Cleared before the scene opens. This run has no pictures either, yet it must show the
    // failure mark and not the line about having no pictures.
    run.boundary.exports = nullptr;
    run.Open("ParentsCorner");
    run.Frames(1);
    run.Call("OnExportAllButtonClicked");
    EXPECT_TRUE(run.Corner()["exportFailedShown"]);
    EXPECT_TRUE(run.Logged("Export: not available"));
}

}  // namespace
}  // namespace crayvelle::test
