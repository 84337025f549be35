// The desktop stand-ins of the gallery, share sheet, permissions and advertising, and the
// main-thread queue that delivers what they finish later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "backends/desktop/DesktopAdvertising.h"
#include "backends/desktop/DesktopGallery.h"
#include "backends/desktop/DesktopPermissions.h"
#include "backends/desktop/DesktopShare.h"
#include "support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

using ::testing::HasSubstr;
using enum PermissionAnswer;

class DesktopStandInsTest : public ::testing::Test {
protected:
    // Reads in binary so that the bytes are compared as written. A file that is missing or empty
    // gives "" here, so a test that expects text fails on its comparison instead of on an
    // exception.
    std::string ReadText(const std::filesystem::path& file) {
        std::ostringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    }

    // folder comes before dataDirectory because its path initialises the latter, and it must
    // outlive it.
    test::TempFolder folder;
    DataDirectory dataDirectory{folder.Path()};
    MemoryLog log;
};

// The album folder is not there beforehand, so SaveImage has to create it under gallery. The log
// line names the album and file, not the full path.
TEST_F(DesktopStandInsTest, TheGalleryCopiesIntoItsAlbumFolder) {
    DesktopGallery gallery(dataDirectory, log);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(gallery.SaveImage(bytes, "ColoringBook", "MyPicture_1_05-11-21.jpg"));
    EXPECT_EQ(ReadFileBytes(folder / "gallery" / "ColoringBook" / "MyPicture_1_05-11-21.jpg"), bytes);
    EXPECT_EQ(log.Lines().back(), "Gallery: saved ColoringBook/MyPicture_1_05-11-21.jpg");
}

TEST_F(DesktopStandInsTest, TheGalleryRefusesNamesThatLeaveItsFolder) {
    DesktopGallery gallery(dataDirectory, log);
    struct Case {
        const char* album;
        const char* file;
    };
    // These cover a step up to the parent, a slash in either name, an empty name, a backslash even
    // though Linux allows it in file names, a line break that would split the log line, and "."
    // for the folder itself.
    for (const Case& c : {Case{"..", "x.jpg"}, Case{"Album", "../x.jpg"}, Case{"a/b", "x.jpg"}, Case{"Album", ""},
                          Case{"Album", "a\\b.jpg"}, Case{"Al\nbum", "x.jpg"}, Case{"Album", "."}}) {
        SCOPED_TRACE(std::string(c.album) + " | " + c.file);
        EXPECT_FALSE(gallery.SaveImage(std::vector<std::uint8_t>{1}, c.album, c.file));
        EXPECT_EQ(log.Lines().back(), "Gallery: refused an album or file name that is not a plain name");
    }
    // Two places are checked because the names lead to different ones: album ".." would put the
    // file beside gallery, while "../x.jpg" inside Album would put it directly in gallery. The
    // empty gallery also shows that no album folder was made before the refusal.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.jpg"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "gallery"));
}

TEST_F(DesktopStandInsTest, TheGalleryReportsAFileItCannotWrite) {
    DesktopGallery gallery(dataDirectory, log);
    // A folder already bearing the picture's name makes the write fail although both names are
    // acceptable.
    std::filesystem::create_directories(folder / "gallery" / "Album" / "taken.jpg");
    EXPECT_FALSE(gallery.SaveImage(std::vector<std::uint8_t>{1}, "Album", "taken.jpg"));
    EXPECT_THAT(log.Lines().back(), HasSubstr("Gallery: "));
    EXPECT_THAT(log.Lines().back(), HasSubstr("taken.jpg"));
}

TEST_F(DesktopStandInsTest, EachShareRequestIsOneLoggedLineAndOneLineInTheRequestsFile) {
    DesktopShare share(dataDirectory, log);
    // The text contains the characters that shape the requests file. A raw tab separates fields
    // and a raw line break ends a request, so inside a field they are written as \t and \n, and a
    // backslash is doubled to keep the three apart.
    share.ShareFile("/some/where/MyPicture_1.jpg", "ColoringBook", "two\nlines\twith \\ tab");
    share.ShareFile("/p/Second.jpg", "S", "t");
    EXPECT_EQ(log.Lines()[0], "Share: MyPicture_1.jpg, subject \"ColoringBook\"");
    // The second request is added after the first instead of replacing it.
    EXPECT_EQ(ReadText(folder / "share-requests.txt"),
              "/some/where/MyPicture_1.jpg\tColoringBook\ttwo\\nlines\\twith \\\\ tab\n"
              "/p/Second.jpg\tS\tt\n");
}

TEST_F(DesktopStandInsTest, PermissionModesAnswerAsTheirUserChose) {
    struct Case {
        PermissionMode mode;
        bool android;
        PermissionAnswer check;
        PermissionAnswer request;
    };
    // AskGrant and AskDeny both check as ShouldAsk and differ only once the request is made. A
    // refused request under AskDeny stays ShouldAsk, which sets it apart from Deny, where the
    // answer is Denied from the start.
    for (const Case& c : {Case{PermissionMode::Desktop, false, Granted, Granted},
                          Case{PermissionMode::Grant, true, Granted, Granted},
                          Case{PermissionMode::Deny, true, Denied, Denied},
                          Case{PermissionMode::AskGrant, true, ShouldAsk, Granted},
                          Case{PermissionMode::AskDeny, true, ShouldAsk, ShouldAsk}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        DesktopPermissions permissions(c.mode, log);
        EXPECT_EQ(permissions.IsAndroid(), c.android);
        // The answers match the names by count, two here and three for the request below; the
        // names themselves make no difference.
        EXPECT_EQ(permissions.Check({"a", "b"}), (std::vector{c.check, c.check}));
        EXPECT_EQ(permissions.Request({"a", "b", "c"}), (std::vector{c.request, c.request, c.request}));
    }
}

// Names must match exactly: a capital letter or an empty string gives nullopt rather than some
// default mode.
TEST_F(DesktopStandInsTest, ModesAreReadFromTheirNamesOnly) {
    EXPECT_EQ(ParsePermissionMode("ask-grant"), PermissionMode::AskGrant);
    EXPECT_EQ(ParsePermissionMode("Grant"), std::nullopt);
    EXPECT_EQ(ParseRewardedMode("skip"), RewardedMode::Skip);
    EXPECT_EQ(ParseRewardedMode(""), std::nullopt);
}

TEST_F(DesktopStandInsTest, RewardedVideosCloseThroughTheQueueAndInterstitialsAreCounted) {
    struct Case {
        RewardedMode mode;
        std::vector<bool> closings;
    };
    // Complete and Skip both call back once and differ in the flag, while None does not call back
    // at all, even after the queue has run.
    for (const Case& c : {Case{RewardedMode::Complete, {true}}, Case{RewardedMode::Skip, {false}},
                          Case{RewardedMode::None, {}}}) {
        // The queue is declared before the advertising that posts to it, so it outlives it.
        MainThreadQueue queue;
        DesktopAdvertising ads(c.mode, queue, log);
        std::vector<bool> closings;
        ads.ShowRewarded([&](bool completed, const std::string& advertiser) {
            closings.push_back(completed);
            EXPECT_EQ(advertiser, "Desktop");
        });
        // The closing is only posted by ShowRewarded; the callback runs inside RunPending, so a
        // caller can finish its own work first.
        EXPECT_TRUE(closings.empty()) << "never during the call";
        queue.RunPending();
        EXPECT_EQ(closings, c.closings);
    }
    MainThreadQueue queue;
    DesktopAdvertising ads(RewardedMode::None, queue, log);
    ads.ShowInterstitial();
    ads.ShowInterstitial();
    EXPECT_EQ(log.Lines().back(), "Ads: interstitial 2");
}

// The first run executes 1 and 2, and 2 posts 3 while running. Stopping there gives {1, 2}; the
// second run then adds 3. If a run also took work posted meanwhile, a task that posts itself again
// would keep it from ending.
TEST(MainThreadQueueTest, RunsWhatWasPostedInOrderAndLeavesWorkPostedMeanwhileForTheNextRun) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] {
        ran.push_back(2);
        // The inner task refers to ran and outlives the task that posted it, which works because
        // ran belongs to the test and lives through both runs.
        queue.Post([&] { ran.push_back(3); });
    });
    queue.RunPending();
    EXPECT_EQ(ran, (std::vector{1, 2}));
    queue.RunPending();
    EXPECT_EQ(ran, (std::vector{1, 2, 3}));
}

}  // namespace
}  // namespace crayvelle
