// crayvelle --export-all FOLDER: the corner's zip of every picture, written into FOLDER, with
// the exit code saying whether it was.
#include <gtest/gtest.h>

#include "app/lib/ControllerSetup.h"
#include "backends/image_codecs/PngCodec.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ZipReading.h"

namespace crayvelle::test {
namespace {

// Pictures are painted by one run and exported by another on the same data folder, so the zip can
// hold only what the first run kept there.
class ExportAllRun : public AppRun {
protected:
    // Paints on colouring page 1 and keeps it, with a dump of the canvas as the screen had it.
    void PaintAndKeep() {
        // The canvas is dumped while the picture is still open, before close ends the run.
        RunResult painted = RunScript(
            "open-picture 1 ColoringList1\nframes 1\npress 500 300\nmove 600 350\nrelease 600 350\n"
            "dump-canvas canvas.png\nclose\n",
            {"--screen", "1024x576"}, AppControllers());
        ASSERT_EQ(painted.exitCode, 0) << painted.err;
    }
    // Takes every entry of the folder, whatever its extension, so a count of one also shows that
    // nothing else was left beside the zip.
    std::vector<std::filesystem::path> Zips(const std::string& folder) const {
        std::vector<std::filesystem::path> zips;
        for (const auto& entry : std::filesystem::directory_iterator(File(folder))) zips.push_back(entry.path());
        return zips;
    }
};

TEST_F(ExportAllRun, WritesTheZipIntoTheFolderAndEndsWithZero) {
    PaintAndKeep();
    std::filesystem::create_directory(File("backup"));
    RunResult run = Run({"--export-all", File("backup"), "--data-dir", DataDir()}, AppControllers());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::filesystem::path> zips = Zips("backup");
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_EQ(zips[0].extension(), ".zip");
    std::vector<ZipEntry> files = ReadStoredZip(ReadFileBytes(zips[0]));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "ColoringList1.png");
    // The canvas and its outline, composed as the screen draws them, against the canvas kept.
    PngCodec codec;
    Texture exported = codec.Decode(files[0].bytes, files[0].name);
    Texture canvas = codec.DecodeFile(File("canvas.png"));
    Texture outline = codec.DecodeFile(CRAYVELLE_SOURCE_DIR "/assets/pages/page1.png");
    ASSERT_EQ(exported.Width(), canvas.Width());
    // Four bytes a pixel, alpha last. Where the outline's alpha is 255 the export must show the
    // outline, and where it is 0 the canvas. A value between, such as 128, is a blend of the two
    // and is skipped. The first byte of each pixel is compared, and the first difference ends the
    // test.
    for (std::size_t p = 0; p < canvas.Bytes().size(); p += 4) {
        std::uint8_t alpha = outline.Bytes()[p + 3];
        const Texture& shown = alpha == 255 ? outline : canvas;
        if (alpha != 0 && alpha != 255) continue;
        ASSERT_EQ(exported.Bytes()[p], shown.Bytes()[p]) << "pixel " << p / 4;
    }
}

TEST_F(ExportAllRun, AFolderThatCannotBeWrittenEndsWithAClearMessage) {
    PaintAndKeep();
    // A plain file stands where a folder is needed, so taken/inside cannot be made whatever rights
    // the user has. The temporary stream closes the file at the end of this statement, before the
    // run starts.
    std::ofstream(File("taken")) << "a file";
    RunResult run = Run({"--export-all", File("taken") + "/inside", "--data-dir", DataDir()}, AppControllers());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("could not be written into " + File("taken") + "/inside"), std::string::npos) << run.err;
}

TEST_F(ExportAllRun, WithNoPictureYetWritesNoZipSaysSoAndEndsWithZero) {
    // Nothing is painted first, so the data folder has no picture to export. That is not an error:
    // the notice goes to the error output, yet the exit code stays 0.
    std::filesystem::create_directory(File("backup"));
    RunResult run = Run({"--export-all", File("backup"), "--data-dir", DataDir()}, AppControllers());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Zips("backup").empty());
    EXPECT_NE(run.err.find("there are no pictures yet, so nothing was written into " + File("backup")), std::string::npos)
        << run.err;
}

TEST_F(ExportAllRun, DoesNotGoWithAWindowRun) {
    // Refused as a bad command line, with code 2, where an export that was tried and failed gives
    // 1.
    RunResult run = Run({"--export-all", File("x"), "--headless"}, AppControllers());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--export-all runs on its own"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace crayvelle::test
