// The child's gallery through the app: every picture with an entry and every camera picture,
// newest first; a picture opened from it unchanged; the slideshow by frame time; the empty
// gallery; and damaged pictures left out with a log line, nothing else lost.
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "canvas/Base64.h"
#include "support/FileBytes.h"
#include "support/MemoryLog.h"
#include "tests/app/AppTestSupport.h"

namespace crayvelle::test {
namespace {

// A stroke on a picture, kept by home.
std::string Paint(int index, const std::string& key) {
    // The index picks the colouring page, and the tests pass -1 with the PaintingList keys. The
    // text ends with a newline, so several pictures can be joined into one script and are kept in
    // that order.
    return "open-picture " + std::to_string(index) + " " + key +
           "\nframes 1\npress 400 300\nmove 500 330\nrelease 500 330\ncall OnHomeButtonClicked\nframes 2\n";
}
// Goes after an open-picture line, since the button tapped belongs to the painting screen.
const std::string kCamera = "tap Camera\nframes 70\n";

// Each RunApp is a run of its own on the same data folder, so what a later run lists has come back
// from the store and the files. Store and Stored open that same store directly, between runs.
class GalleryRun : public AppRun {
protected:
    // The screen is fixed at 1024x576, the size kWhiteCanvas is made for.
    RunResult RunApp(const std::string& text) { return RunScript(text, {"--screen", "1024x576"}, AppControllers()); }
    nlohmann::json Gallery(const std::string& file = "state.json") { return ReadJson(file)["gallery"]; }
    std::vector<std::string> ItemKeys(const std::string& file = "state.json") {
        std::vector<std::string> keys;
        // Held in a local because Gallery returns a value: looping straight over a member of that
        // temporary would leave the loop with a dangling reference. The same holds for the other
        // named JSON copies in the loops below.
        const nlohmann::json gallery = Gallery(file);
        for (const auto& item : gallery["items"]) keys.push_back(item["key"]);
        return keys;
    }
    // Every .jpg in the folder counts, also one a test has put there under another name. Sorted
    // because a directory is listed in no fixed order.
    std::vector<std::string> CameraFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DataDir()) / "data"))
            if (entry.path().extension() == ".jpg") names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes entries into the store as an earlier version, or a damaged store, left them.
    void Store(const std::vector<std::pair<std::string, std::string>>& entries) {
        // A test may call this before the first run, when the data folder does not exist yet.
        std::filesystem::create_directories(DataDir());
        MemoryLog log;
        // The store is local, so it is closed on return, before the next run opens the same
        // folder.
        SqlitePreferencesStore store(DataDir(), log);
        for (const auto& [key, value] : entries) store.SetString(key, value);
        store.Save();
    }
    std::optional<std::string> Stored(const std::string& key) const {
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        // Asks for the key first, so a missing entry gives nullopt and not a text that could pass
        // for a stored one.
        return store.HasKey(key) ? std::optional(store.GetString(key)) : std::nullopt;
    }
    std::filesystem::path DataFile(const std::string& name) const { return std::filesystem::path(DataDir()) / "data" / name; }
    void WriteDataFile(const std::string& name, const std::string& text) const {
        // The data folder may not be there yet if no run has been made.
        std::filesystem::create_directories(DataFile(name).parent_path());
        WriteFileBytes(DataFile(name), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
};

// A full canvas in the form the store keeps it: 1024 * 576 * 4 is 2,359,296 bytes, which become
// 3,145,728 characters of Base64.
const std::string kWhiteCanvas = EncodeBase64(std::vector<std::uint8_t>(1024 * 576 * 4, 255));

TEST_F(GalleryRun, ListsExactlyThePicturesWithEntriesAndTheCameraFilesNewestFirst) {
    // A canvas kept before pictures were stamped, and files in the data folder that are not the camera's.
    Store({{"PaintingList4", kWhiteCanvas}});
    WriteDataFile("notes.txt", "not a picture");
    WriteDataFile("MyPicture_x_01-01-26.jpg", "not the camera's name");
    ASSERT_EQ(RunApp(Paint(2, "ColoringList2")).exitCode, 0);
    ASSERT_EQ(RunApp("open-picture -1 PaintingList1\nframes 1\n" + kCamera + "call OnHomeButtonClicked\nframes 2\n" +
                     Paint(0, "ColoringList0"))
                  .exitCode,
              0);
    // The planted MyPicture_x file and the one the camera wrote.
    ASSERT_EQ(CameraFiles().size(), 2u);
    // The camera's file name is not known beforehand, so it is found as the one that is not the
    // planted file, on whichever side the sort puts it.
    const std::string camera = CameraFiles()[0] == "MyPicture_x_01-01-26.jpg" ? CameraFiles()[1] : CameraFiles()[0];

    RunResult run = RunApp("load MainScene\nframes 1\ntap GalleryButton\nframes 2\ndump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson("state.json")["scene"], "Gallery");
    // Newest first, traced back: ColoringList0 was painted last; PaintingList1 was kept by home
    // after its camera picture was taken, so it stands before that file; ColoringList2 comes from
    // the earlier run; PaintingList4 has no stamp and goes last. The two planted files are absent.
    EXPECT_EQ(ItemKeys(),
              (std::vector<std::string>{"ColoringList0", "PaintingList1", camera, "ColoringList2", "PaintingList4"}));
    EXPECT_EQ(Gallery()["emptyShown"], false);
    nlohmann::json kinds = nlohmann::json::array();
    const nlohmann::json gallery = Gallery();
    for (const auto& item : gallery["items"]) kinds.push_back(item["kind"]);
    EXPECT_EQ(kinds, nlohmann::json({"inProgress", "inProgress", "camera", "inProgress", "inProgress"}));
    EXPECT_EQ(ReadJson("state.json")["lists"]["Gallery"]["hasThumbnail"], nlohmann::json({true, true, true, true, true}));
}

TEST_F(GalleryRun, ATapOpensAPictureInProgressToPaintWithItsCanvasUnchangedAndHomeGoesBack) {
    // The canvas is dumped before home leaves the painting screen. PaintingList3 is painted
    // afterwards, so ColoringList2 is the second item, Picture1 in the next run.
    ASSERT_EQ(RunApp("open-picture 2 ColoringList2\nframes 1\npress 400 300\nmove 500 330\nrelease 500 330\n"
                     "dump-canvas before.raw\ncall OnHomeButtonClicked\nframes 2\n" +
                     Paint(-1, "PaintingList3"))
                  .exitCode,
              0);
    // The last steps follow the way back: home from painting must reach the screen that has
    // GalleryButton, and Home in the gallery must then reach MainScene. A tap on a button that is
    // not shown would end the run with a code other than 0.
    RunResult run = RunApp(
        "load Gallery\nframes 1\ntap GalleryForward\nframes 40\ntap Picture1\nframes 1\ndump-state full.json\n"
        "tap FullPicture\nframes 2\ndump-state paint.json\ndump-canvas after.raw\n"
        "call OnHomeButtonClicked\nframes 2\ntap GalleryButton\nframes 2\ntap Home\nframes 2\ndump-state home.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ItemKeys("full.json"), (std::vector<std::string>{"PaintingList3", "ColoringList2"}));
    EXPECT_EQ(Gallery("full.json")["shown"], 1);
    nlohmann::json paint = ReadJson("paint.json");
    EXPECT_EQ(paint["scene"], "PaintScene");
    EXPECT_EQ(paint["ID"], "ColoringList2");
    // This run was given only a place in the gallery, so page 2 has to be worked out from the kept
    // picture.
    EXPECT_EQ(paint["maskTexIndex"], 2);
    EXPECT_EQ(ReadBytes("after.raw"), ReadBytes("before.raw"));
    EXPECT_EQ(ReadJson("home.json")["scene"], "MainScene");
}

TEST_F(GalleryRun, ACameraPictureShownFullScreenOpensNothingToPaint) {
    // No home press follows and nothing is painted, so PaintingList0 gets no entry and the
    // camera's file is Picture0.
    ASSERT_EQ(RunApp("open-picture -1 PaintingList0\nframes 1\n" + kCamera).exitCode, 0);
    RunResult run = RunApp("load Gallery\nframes 1\ntap Picture0\nframes 1\ntap FullPicture\nframes 2\n"
                           "dump-state state.json\ntap Close\nframes 1\ndump-state closed.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson("state.json")["scene"], "Gallery");
    EXPECT_EQ(Gallery()["shown"], 0);
    // Null means that no picture is shown full screen, where 0 is the first picture.
    EXPECT_EQ(Gallery("closed.json")["shown"], nullptr);
}

TEST_F(GalleryRun, TheSlideshowMovesOnByFrameTimeWithItsSoundAndGoesRound) {
    // Three pictures, so the third step of the slideshow has to go round to the first.
    ASSERT_EQ(RunApp(Paint(1, "ColoringList1") + Paint(-1, "PaintingList0") + Paint(3, "ColoringList3")).exitCode, 0);
    // A picture stays for about 4 seconds. At 3.9 the first is still shown; 0.2 more makes 4.1 and
    // the second comes; 8.1 brings the third and 12.1 the first again. The wait of 5 after closing
    // is longer than one step, so a slideshow still running would have shown a picture.
    RunResult run = RunApp(
        "load Gallery\nframes 1\ncall OnPlayButtonClicked\nframes 1\ndump-state s0.json\nwait 3.9\ndump-state s1.json\n"
        "wait 0.2\ndump-state s2.json\nwait 4\ndump-state s3.json\nwait 4\ndump-state s4.json\n"
        "call OnCloseButtonClicked\nwait 5\ndump-state closed.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The sounds are counted from the start of the run, so they go on to 3 when the picture shown
    // is back at 0.
    struct Step {
        const char* file;
        int shown;
        int slideSounds;
    };
    for (const Step& step : {Step{"s0.json", 0, 0}, Step{"s1.json", 0, 0}, Step{"s2.json", 1, 1}, Step{"s3.json", 2, 2},
                             Step{"s4.json", 0, 3}}) {
        SCOPED_TRACE(step.file);
        EXPECT_EQ(Gallery(step.file)["shown"], step.shown);
        EXPECT_EQ(Gallery(step.file)["slideshow"], true);
        int sounds = 0;
        const nlohmann::json state = ReadJson(step.file);
        // Adds 1 for a slide sound and 0 for another clip, as the state may list other sounds too.
        for (const auto& sound : state["sounds"]) sounds += sound["clip"] == "slide";
        EXPECT_EQ(sounds, step.slideSounds);
    }
    EXPECT_EQ(Gallery("closed.json")["slideshow"], false);
    EXPECT_EQ(Gallery("closed.json")["shown"], nullptr);
}

TEST_F(GalleryRun, AnEmptyGalleryShowsItsEmptyPictureAndNoList) {
    // Calls the method directly, which works though the button is hidden, to show that the
    // slideshow itself does not start with no pictures.
    RunResult run = RunApp("load Gallery\nframes 1\ncall OnPlayButtonClicked\nframes 1\ndump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Gallery()["items"], nlohmann::json::array());
    EXPECT_EQ(Gallery()["emptyShown"], true);
    EXPECT_EQ(Gallery()["slideshow"], false);
    EXPECT_EQ(RunApp("load Gallery\nframes 1\ntap Play\n").exitCode, 3) << "the play button is hidden";
    // Its pencil on an empty frame says "go and paint": a tap leads to the lists to choose from.
    ASSERT_EQ(RunApp("load Gallery\nframes 1\ntap EmptyState\nframes 1\ndump-state tapped.json\n").exitCode, 0);
    EXPECT_EQ(ReadJson("tapped.json")["scene"], "MainScene");
}

TEST_F(GalleryRun, ADamagedEntryOrCameraFileIsLeftOutWithALogLineAndKept) {
    ASSERT_EQ(RunApp(Paint(1, "ColoringList1") + "open-picture -1 PaintingList0\nframes 1\n" + kCamera).exitCode, 0);
    // Read before the broken file is added below, while the camera's file is the only .jpg there.
    const std::string camera = CameraFiles().at(0);
    // Two kinds of damage: a text with spaces, which is not Base64, and one of four characters,
    // far too short for a canvas.
    Store({{"ColoringList3", "not a picture"}, {"PaintingList2", "QUJD"}});
    const std::vector<std::uint8_t> broken{0xff, 0xd8, 0xff, 0xe0, 1, 2, 3};
    // The name has a digit where the earlier test had an x, so it is taken for a camera picture:
    // it must be tried and logged, not passed over like that one.
    WriteFileBytes(DataFile("MyPicture_7_01-01-26.jpg"), broken);
    RunResult run = RunApp("load Gallery\nframes 1\ndump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ItemKeys(), (std::vector<std::string>{camera, "ColoringList1"}));
    std::string log;
    const nlohmann::json state = ReadJson("state.json");
    for (const auto& line : state["log"]) log += line.get<std::string>() + "\n";
    for (const char* name : {"ColoringList3", "PaintingList2", "MyPicture_7_01-01-26.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(log.find(name), std::string::npos) << log;
    }
    EXPECT_NE(log.find("left out of the gallery"), std::string::npos) << log;
    // Leaving a picture out must not delete it: the entries and the file still hold exactly what
    // was put there.
    EXPECT_EQ(Stored("ColoringList3"), "not a picture");
    EXPECT_EQ(Stored("PaintingList2"), "QUJD");
    EXPECT_EQ(ReadFileBytes(DataFile("MyPicture_7_01-01-26.jpg")), broken);
}

}  // namespace
}  // namespace crayvelle::test
