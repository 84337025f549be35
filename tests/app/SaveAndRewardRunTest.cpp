// End to end through the app: the camera button's file, gallery copy and share request on each
// permission answer, and sticker sets unlocked by the advertising stand-in's videos.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <algorithm>

#include "tests/app/AppTestSupport.h"
#include "tests/support/JpegHeader.h"

namespace crayvelle::test {
namespace {

// Today as "dd-MM-yy" on the local clock.
std::string Today() {
    // The app puts the date into the picture's name, so the tests build the same text to know
    // which file to look for. It takes eight characters and the closing zero, well within the
    // buffer.
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char text[16];
    std::strftime(text, sizeof text, "%d-%m-%y", std::localtime(&now));
    return text;
}

class SaveAndRewardRun : public AppRun {
protected:
    // Callers add options such as the permission answer or the kind of ads; the screen size goes
    // in front of them and is the size the saved JPEG must have.
    RunResult RunPainting(const std::string& text, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--screen", "1024x576"});
        return RunScript(text, extra, AppControllers());
    }
    // The files in a folder of the data directory, by name.
    std::vector<std::string> FilesIn(const std::string& folderName) const {
        // A folder that was never made counts as empty, because a refused save need not create
        // one. The names are sorted since a directory is listed in no fixed order.
        std::vector<std::string> names;
        std::filesystem::path dir = std::filesystem::path(DataDir()) / folderName;
        if (std::filesystem::exists(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static constexpr const char* kSave =
        "open-picture 1 ColoringList1\n"
        "frames 1\n"
        "press 500 300\nmove 600 350\nrelease 600 350\n"
        "tap Camera\n"
        "frames 70\n"
        "dump-state state.json\n";
};

TEST_F(SaveAndRewardRun, EachPermissionAnswerSavesWhereItsPlatformKeepsPictures) {
    struct Case {
        const char* permissions;
        const char* folder;  // where the picture goes; empty when none
        bool gallery;
    };
    // On the desktop the picture goes to the data folder and nowhere else. A permission granted,
    // at once or after asking, puts it in the cache folder with a gallery copy and a share
    // request. Refused either way, nothing is saved.
    for (const Case& c : {Case{"desktop", "data", false}, Case{"grant", "cache", true},
                          Case{"ask-grant", "cache", true}, Case{"deny", "", false}, Case{"ask-deny", "", false}}) {
        SCOPED_TRACE(c.permissions);
        // Each case starts without stored values, so its picture is number 1 again and no file of
        // the case before is counted.
        std::filesystem::remove_all(DataDir());
        const std::string date = Today();
        RunResult run = RunPainting(kSave, {"--permissions", c.permissions});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        nlohmann::json state = ReadJson("state.json");
        const std::string name = "MyPicture_1_" + date + ".jpg";
        const bool saves = *c.folder != '\0';
        // A refused save must not use up a number.
        EXPECT_EQ(state["screenShotNumber"], saves ? 1 : 0);
        EXPECT_EQ(state["waterMarkShown"], !saves);
        // Both folders are looked at in each case, so a picture in the wrong one, or in both,
        // fails. With no folder named, both must be empty.
        for (const char* folderName : {"data", "cache"})
            EXPECT_EQ(FilesIn(folderName),
                      std::string(folderName) == c.folder ? std::vector<std::string>{name} : std::vector<std::string>{})
                << folderName;
        EXPECT_EQ(FilesIn("gallery/ColoringBook"), c.gallery ? std::vector<std::string>{name} : std::vector<std::string>{});
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(DataDir()) / "share-requests.txt"), c.gallery);
        const std::string log = ReadLogFile();
        EXPECT_EQ(log.find("Android platform detected") != std::string::npos, c.gallery);
        EXPECT_EQ(log.find("settings page") != std::string::npos, !saves);
        // The refused cases have no file to open, so the checks of the JPEG are left to the
        // others.
        if (!saves) continue;
        const std::vector<std::uint8_t> jpeg = ReadBytes("data/" + std::string(c.folder) + "/" + name);
        std::optional<JpegSize> size = ReadJpegSize(jpeg);
        ASSERT_TRUE(size.has_value()) << "a JPEG file";
        EXPECT_EQ(size->width, 1024);
        EXPECT_EQ(size->height, 576);
        // Three components: colour without transparency, which JPEG does not hold.
        EXPECT_EQ(size->components, 3);
        if (c.gallery) {
            // The gallery gets the same bytes, not a picture encoded a second time.
            EXPECT_EQ(ReadBytes("data/gallery/ColoringBook/" + name), jpeg);
        }
    }
}

TEST_F(SaveAndRewardRun, TheShareRequestNamesTheCacheFileTheAlbumAndTheFixedText) {
    const std::string date = Today();
    RunResult run = RunPainting(kSave, {"--permissions", "grant"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream requests(std::filesystem::path(DataDir()) / "share-requests.txt");
    std::string line;
    ASSERT_TRUE(std::getline(requests, line));
    const std::string path = (std::filesystem::path(DataDir()) / "cache").string() + "/MyPicture_1_" + date + ".jpg";
    // Tabs part the path, the album and the text. The line break inside the text is written as a
    // backslash and an n, which keeps a request on one line.
    EXPECT_EQ(line, path + "\tColoringBook\tI drew this painting! ^_^\\nDo you like drawing too? Then install Crayvelle!");
    EXPECT_FALSE(std::getline(requests, line)) << "one request";
}

// The number is not flushed by the save itself: leaving home makes it permanent.
TEST_F(SaveAndRewardRun, TheNumberGoesOnInTheNextRunOnceStored) {
    // The call to home is what this run is about: without it the number would be lost and the next
    // run would start at 1 again. No permission answer is given, and the pictures go to the data
    // folder as on the desktop.
    ASSERT_EQ(RunPainting("open-picture -1 0\nframes 1\ntap Camera\nframes 2\ncall OnHomeButtonClicked\nframes 1\n").exitCode, 0);
    RunResult run = RunPainting("open-picture -1 0\nframes 1\ntap Camera\nframes 2\ndump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson("state.json")["screenShotNumber"], 2);
    // The second picture got a name of its own and did not replace the first.
    EXPECT_EQ(FilesIn("data").size(), 2u);
}

TEST_F(SaveAndRewardRun, AWatchedVideoUnlocksASetThatStaysUnlockedInTheNextRun) {
    // Set 4 starts locked, so the tap on it asks for a video, which this run plays to its end.
    // Home then stores the unlocking for the next run.
    RunResult run = RunPainting(
        "open-picture -1 0\n"
        "frames 1\n"
        "tap Stickers\n"
        "tap Set4\n"
        "frames 1\n"
        "dump-state unlocked.json\n"
        "expect-log Closed rewarded from: Desktop -> Completed True\n"
        "call OnHomeButtonClicked\n"
        "frames 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json unlocked = ReadJson("unlocked.json");
    EXPECT_EQ(unlocked["unlockedStickerSets"], nlohmann::json({4}));
    // Sets are numbered from 1 and overlays from 0, so entry 3 belongs to set 4.
    EXPECT_EQ(unlocked["lockOverlaysShown"][3], false);
    EXPECT_EQ(unlocked["drawMode"], 3);

    // With no videos to be had, asking for one would leave a line in the log. That line's absence
    // after showRewardedVideo4 shows that the unlocked set asked for none. The state is dumped
    // before the call, so its overlays come from what was stored.
    RunResult again = RunPainting(
        "open-picture -1 0\n"
        "frames 1\n"
        "dump-state reopened.json\n"
        "call showRewardedVideo4\n"
        "frames 1\n",
        {"--ads", "none"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    nlohmann::json reopened = ReadJson("reopened.json");
    EXPECT_EQ(reopened["lockOverlaysShown"], nlohmann::json({true, true, true, false, true, true, true}));
    const std::string log = ReadLogFile();
    EXPECT_EQ(log.find("no rewarded video to show"), std::string::npos) << "an unlocked set asks for no video";
}

TEST_F(SaveAndRewardRun, SkippedOrMissingVideosUnlockNothingAndInterstitialsAreCounted) {
    struct Case {
        const char* ads;
        const char* logged;
    };
    // A video closed early and a video that is not there are told apart by their log lines, but
    // both must leave the set locked.
    for (const Case& c : {Case{"skip", "Closed rewarded from: Desktop -> Completed False"},
                          Case{"none", "Ads: no rewarded video to show"}}) {
        SCOPED_TRACE(c.ads);
        // The two showinters calls must be counted up to 2 in both modes, though neither mode
        // gives a reward.
        RunResult run = RunPainting(std::string("open-picture -1 0\nframes 1\ncall showRewardedVideo1\nframes 2\n"
                                                "call showinters\ncall showinters\ndump-state state.json\nexpect-log ") +
                                        c.logged + "\nexpect-log Ads: interstitial 2\n",
                                    {"--ads", c.ads});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        nlohmann::json state = ReadJson("state.json");
        EXPECT_EQ(state["unlockedStickerSets"], nlohmann::json::array());
        // Entry 0 is the overlay of set 1, the one asked for.
        EXPECT_EQ(state["lockOverlaysShown"][0], true);
        EXPECT_EQ(state["drawMode"], 0);
    }
}

}  // namespace
}  // namespace crayvelle::test
