// The parents' corner's film button on the real screens: the chosen picture's replay made into a
// video a little each frame, written into the pictures folder of the test's home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "backends/image_codecs/PngCodec.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/AnimatedWebp.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ZipReading.h"

namespace crayvelle::test {
namespace {

// A spray and a marker stroke on colouring page 3, taken home.
constexpr const char* kPainting =
    "open-picture 3 ColoringList3\nframes 2\ncall OnSprayButtonClicked\npress 300 300\nmove 340 320\n"
    "release 340 320\ncall OnMarkerButtonClicked\npress 500 300\nmove 650 380\nrelease 650 380\n"
    "call OnHomeButtonClicked\nframes 1\n";
// Enough frames for a whole video, counted in the headless run's steps.
constexpr const char* kMakeVideo = "call OnVideoButtonClicked\nframes 400\n";

// A stand-in for xdg-open first on PATH, so no file manager opens: it counts what it is asked to show.
std::string PathWithOpener(const std::filesystem::path& folder) {
    // The folder must exist before the script is written, because opening an output stream does
    // not create directories.
    std::filesystem::create_directories(folder / "bin");
    const std::filesystem::path opener = folder / "bin" / "xdg-open";
    // The temporary stream closes at the end of the statement, so the script is complete before
    // its mode is changed. Each call appends its first argument as one line, which is what
    // Opened() counts.
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << (folder / "opened").string() << "'\n";
    // Without the execute bit a PATH lookup would pass over the script and could go on to a real
    // xdg-open in /usr/bin.
    chmod(opener.c_str(), 0755);
    return (folder / "bin").string() + ":/usr/bin:/bin";
}

// Every test starts from one painted picture. SetUp() and InCorner() are separate app runs that
// share the data directory, and the environment members point them at a home inside the test's own
// folder.
class VideoExportRun : public AppRun {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests may rely on the
    // picture being stored.
    void SetUp() override { ASSERT_EQ(RunScript(kPainting, {"--screen", "1024x576"}, AppControllers()).exitCode, 0); }

    // The corner opened through its gate, then the lines; the sum is the one a fresh run asks.
    RunResult InCorner(const std::string& lines) {
        // Two runs are needed, because the script has to be written before the gate's sum is
        // known. The first run only dumps the sum; the second opens the same screen and types the
        // answer.
        const std::string open = "load ParentsCorner\nframes 1\n";
        if (RunScript(open + "dump-state gate.json\n", {}, AppControllers()).exitCode != 0) return {-1, "", "no gate"};
        const nlohmann::json sum = ReadJson("gate.json")["parentsCorner"]["sum"];
        std::string answer;
        // The gate takes one digit per call, most significant first: a sum of 7 and 5 gives 12,
        // typed as 1 and then 2.
        for (char digit : std::to_string(sum[0].get<int>() + sum[1].get<int>()))
            answer += "call OnGateNumberButtonClicked " + std::string(1, digit) + "\n";
        return RunScript(open + answer + "frames 1\n" + lines, {}, AppControllers());
    }
    std::filesystem::path Exports() const { return folder / "home" / "Pictures" / "Crayvelle"; }
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        // The folder may not exist when nothing was exported, and iterating over it would then
        // throw. No folder counts as no files.
        if (std::filesystem::exists(Exports()))
            for (const auto& entry : std::filesystem::directory_iterator(Exports())) names.push_back(entry.path().filename());
        // Directory iteration has no defined order, so the names are sorted to let tests address
        // them by index.
        std::sort(names.begin(), names.end());
        return names;
    }
    nlohmann::json Corner(const std::string& dump) const { return ReadJson(dump)["parentsCorner"]; }

    int Opened() const {
        // If the opener never ran there is no file, the stream fails to open and the count stays
        // 0.
        std::ifstream in(folder / "opened");
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }

    // These are initialised in this order after the AppRun base, so its folder already exists, and
    // before SetUp() runs, so the painting run uses the test's home as well. Building the PATH
    // value also writes the opener script.
    ScopedEnvironment home{"HOME", (folder / "home").c_str()};
    ScopedEnvironment config{"XDG_CONFIG_HOME", (folder / "home" / "config").c_str()};
    ScopedEnvironment path{"PATH", PathWithOpener(folder.Path()).c_str()};
};

// The picture as Export all writes it, rows top to bottom.
std::vector<std::uint8_t> ExportedPicture(const std::vector<std::uint8_t>& zip, const std::string& name) {
    for (const ZipEntry& entry : ReadStoredZip(zip))
        if (entry.name == name) {
            const Texture picture = PngCodec().Decode(entry.bytes, name);
            std::vector<std::uint8_t> upright;
            // Row 0 of a texture is the bottom one, so the rows are copied from the last to the
            // first to match the top-down frames of the video.
            for (int y = picture.Height() - 1; y >= 0; --y)
                upright.insert(upright.end(), picture.Row(y), picture.Row(y) + static_cast<std::size_t>(picture.Width()) * 4);
            return upright;
        }
    // A name that is not in the zip gives no bytes, which cannot equal a decoded frame, so the
    // comparison fails instead of passing by accident.
    return {};
}

TEST_F(VideoExportRun, TheVideoLandsInThePicturesFolderAndEndsAtThePictureAsExported) {
    // The 20 and 380 frames add up to the 400 of kMakeVideo. The split allows one dump in the
    // middle of the work and one after it; the second video and the zip follow in the same run.
    RunResult run = InCorner("dump-state offered.json\ncall OnVideoButtonClicked\nframes 20\ndump-state making.json\n"
                             "frames 380\ndump-state made.json\n" + std::string(kMakeVideo) +
                             "call OnExportAllButtonClicked\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Corner("offered.json")["videoOffered"], true);
    const nlohmann::json making = Corner("making.json");
    // Fatal, because the number is read with get<int>() next and that throws on any other type.
    ASSERT_TRUE(making["videoProgress"].is_number()) << making;
    EXPECT_GT(making["videoProgress"].get<int>(), 0);
    EXPECT_LT(making["videoProgress"].get<int>(), 100);
    const nlohmann::json made = Corner("made.json");
    EXPECT_TRUE(made["videoProgress"].is_null());
    EXPECT_EQ(made["folderLine"], "Saved as " + (Exports() / "ColoringList3.webp").string());
    EXPECT_EQ(ReadJson("made.json")["pendingWrites"], nlohmann::json::array()) << "making it stores nothing";
    // Two videos and one zip make three calls of the opener.
    EXPECT_EQ(Opened(), 3) << "the folder is shown after each video, as after the zip";

    std::vector<std::string> written = Written();
    ASSERT_EQ(written.size(), 3u) << "a second video never replaces the first";
    // In byte order '-' comes before '.', so the second video sorts ahead of the first, and the
    // zip is the third name.
    EXPECT_EQ(written[0], "ColoringList3-2.webp");
    EXPECT_EQ(written[1], "ColoringList3.webp");
    const std::vector<std::uint8_t> file = ReadFileBytes(Exports() / "ColoringList3.webp");
    EXPECT_EQ(file, ReadFileBytes(Exports() / "ColoringList3-2.webp"));
    const std::optional<DecodedAnimation> video = DecodeAnimatedWebp(file);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 1024);
    EXPECT_EQ(video->height, 576);
    ASSERT_GE(video->frames.size(), 3u);
    // The last frame must equal the exported PNG in every byte, so neither the replay nor the
    // encoding may change a pixel of the finished picture.
    EXPECT_EQ(video->frames.back(), ExportedPicture(ReadFileBytes(Exports() / written[2]), "ColoringList3.png"));
    EXPECT_NE(video->frames.front(), video->frames.back()) << "it shows the painting, not only its end";
}

// --export-replay makes the same file the corner does.
TEST_F(VideoExportRun, TheCommandLineWritesTheSameVideo) {
    // The corner's video is made first, as the reference; the command then reads the same data
    // directory and writes to a path of its own.
    ASSERT_EQ(InCorner(kMakeVideo).exitCode, 0);
    RunResult run = Run({"--export-replay", "ColoringList3", File("replay.webp"), "--data-dir", DataDir()}, AppControllers());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes("replay.webp"), ReadFileBytes(Exports() / "ColoringList3.webp"));
}

// A picture whose log does not replay to it, or that has none, offers no video; asked for
// anyway, nothing is made.
TEST_F(VideoExportRun, APictureWithoutALogThatReplaysToItOffersNoVideo) {
    struct Case {
        const char* name;
        std::string log;
    };
    MemoryLog memoryLog;
    // "AAAA" is valid Base64 for three bytes, so that log fails when it is read as a log and not
    // at decoding. The empty text stands for deleting the key altogether.
    for (const Case& c : {Case{"damaged", "AAAA"}, Case{"none", ""}}) {
        SCOPED_TRACE(c.name);
        {
            // The inner block closes the store after Save(), before the app opens the same data
            // directory.
            SqlitePreferencesStore store(DataDir(), memoryLog);
            if (c.log.empty())
                store.DeleteKey("ColoringList3.log");
            else
                store.SetString("ColoringList3.log", c.log);
            store.Save();
        }
        RunResult run = InCorner("dump-state corner.json\n" + std::string(kMakeVideo) + "dump-state after.json\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Corner("corner.json")["videoOffered"], false);
        EXPECT_TRUE(Corner("after.json")["videoProgress"].is_null());
        EXPECT_EQ(Written(), std::vector<std::string>{});
        // Both sides are truth values: the damage must be reported for the damaged log and must
        // not be reported when there is no log at all.
        EXPECT_EQ(run.err.find("ColoringList3 is damaged") != std::string::npos, !c.log.empty()) << run.err;
    }
}

TEST_F(VideoExportRun, AFolderThatCannotBeWrittenSaysSoAndKeepsNothing) {
    std::filesystem::create_directories(Exports().parent_path());
    // A plain file takes the path of the export folder, so neither the folder nor anything inside
    // it can be created, whatever the user's permissions are.
    std::ofstream(Exports()) << "a file where the folder would be";
    RunResult run = InCorner(std::string(kMakeVideo) + "dump-state corner.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json corner = Corner("corner.json");
    EXPECT_EQ(corner["problem"], "The video could not be saved in " + Exports().string() + ".");
    EXPECT_TRUE(corner["videoProgress"].is_null());
    // The one entry is the blocking file itself. A half-written video left beside it would raise
    // the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Exports().parent_path()), {}), 1) << "nothing else written";
    EXPECT_EQ(Opened(), 0);
    EXPECT_NE(run.err.find("Video of picture ColoringList3: the export place refused ColoringList3.webp"), std::string::npos)
        << run.err;
}

// Leaving the corner drops the video being made: nothing is written, then or later.
TEST_F(VideoExportRun, LeavingWhileItIsMadeWritesNothing) {
    // The video gets 30 frames before the corner is left. The 400 that follow would be enough for
    // a whole video, so one that was still running would have time to appear.
    RunResult run = InCorner("dump-state before.json\ncall OnVideoButtonClicked\nframes 30\ndump-state making.json\n"
                             "call OnLeaveCornerButtonClicked\nframes 400\ndump-state left.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Shows that a video really was under way when the corner was left; without this the empty
    // folder would prove nothing.
    EXPECT_TRUE(Corner("making.json")["videoProgress"].is_number());
    const nlohmann::json left = ReadJson("left.json");
    EXPECT_EQ(left["scene"], "MainScene");
    EXPECT_EQ(left["ID"], ReadJson("before.json")["ID"]) << "the picture chosen to paint stays the one it was";
    EXPECT_EQ(Written(), std::vector<std::string>{});
}

}  // namespace
}  // namespace crayvelle::test
