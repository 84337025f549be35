// The camera button: storage permission, numbered file names, the capture of the finished
// frame, the file, the gallery copy and the share request, and the watermark's one showing.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "paint_screen/Consentry.h"
#include "paint_screen/ScreenshotManager.h"
#include "platform/Log.h"
#include "tests/paint_screen/BoundaryDoubles.h"
#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

using enum PermissionAnswer;

// Follows a save from the camera button to the written JPEG, with in-memory files and recording
// doubles for the encoder, permissions, gallery and share sheet. A tap asks for storage access, a
// finished frame is captured and encoded, the file is written, and on Android the same bytes go to
// the gallery and the path to the share sheet. The preference "screenShotNumber" links one save to
// the next, so tests set or clear it before opening the screen. Loops over cases reuse one set of
// doubles and empty those they count. The permission groups are also tested alone, without a
// screen.
const std::vector<std::string> kStorage{"android.permission.WRITE_EXTERNAL_STORAGE",
                                        "android.permission.READ_EXTERNAL_STORAGE"};
constexpr const char* kShareText = "I drew this painting! ^_^\nDo you like drawing too? Then install Crayvelle!";

class SaveAndShareTest : public ControlsScreen {
protected:
    // Does not open the screen: each test calls OpenScreen itself, after putting the stored
    // number, the permission answers and the Android flag in place.
    void SetUp() override {
        screen.boundary.files = &files;
        screen.boundary.jpeg = &jpeg;
        screen.boundary.permissions = &permissions;
        screen.boundary.gallery = &gallery;
        screen.boundary.share = &share;
        ScreenshotManager::ScreenshotFinishedSaving.clear();
    }
    // The list is static and outlives a test. One test adds a lambda that refers to its own local
    // counter, so it has to be removed before another test can raise the event.
    void TearDown() override { ScreenshotManager::ScreenshotFinishedSaving.clear(); }

    // The camera button's tap, then the frame in which the capture is encoded and written.
    void Save() {
        TapObject("Camera");
        screen.Idle();
    }
    bool Logged(const std::string& line) const {
        const auto& lines = screen.log.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Counts over the whole list of played clips, so tests that need one tap's sound compare with
    // a value taken before it.
    int CameraSounds() const {
        int played = 0;
        for (const PlayedClip& clip : screen.audio.Played()) played += clip.clip == "camera";
        return played;
    }
    bool WaterMarkShown() { return Manager().waterMark->Shown(); }

    MemoryFiles files;
    RecordingEncoder jpeg;
    ScriptedPermissions permissions;
    RecordingGallery gallery;
    RecordingShare share;
};

TEST_F(SaveAndShareTest, EachSaveTakesTheNextNumberSoNoFileIsOverwritten) {
    struct Case {
        // Empty stands for a first install with no number stored.
        std::optional<int> stored;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{std::nullopt, {"MyPicture_1_05-11-21.jpg", "MyPicture_2_05-11-21.jpg"}},
                          Case{41, {"MyPicture_42_05-11-21.jpg"}}}) {
        SCOPED_TRACE(c.names.front());
        screen.preferences = {};
        // Leftover files would change the result, because a number whose file already exists is
        // skipped.
        files.written.clear();
        if (c.stored) screen.preferences.SetInt("screenShotNumber", *c.stored);
        OpenScreen();
        for (const std::string& name : c.names) {
            Save();
            EXPECT_TRUE(Logged("Save screenshot " + name));
            EXPECT_TRUE(files.written.contains("/data/" + name)) << "written to the persistent data folder";
        }
        EXPECT_EQ(files.written.size(), c.names.size());
        // The preference holds the last number used, not the next one: 41 stored and one save
        // gives 42, nothing stored and two saves gives 2.
        EXPECT_EQ(screen.preferences.GetInt("screenShotNumber"), c.stored.value_or(0) + static_cast<int>(c.names.size()));
    }
}

TEST_F(SaveAndShareTest, OffAndroidTheFileStaysInTheDataFolderWithoutGalleryOrShareSheet) {
    OpenScreen();
    Save();
    EXPECT_EQ(files.written.size(), 1u);
    EXPECT_TRUE(gallery.saved.empty());
    EXPECT_TRUE(share.requests.empty());
    EXPECT_FALSE(Logged("Android platform detected"));
}

TEST_F(SaveAndShareTest, OnAndroidTheCacheFileIsCopiedToTheGalleryAndShared) {
    permissions.android = true;
    OpenScreen();
    Save();
    const std::string name = "MyPicture_1_05-11-21.jpg";
    // The ASSERTs here stop the test before at() or an index reads an entry that is not there.
    ASSERT_EQ(files.written.size(), 1u);
    // On Android the file goes to the cache folder instead of the data folder, and the gallery
    // must receive exactly these bytes.
    const std::vector<std::uint8_t>& bytes = files.written.at("/cache/" + name);
    ASSERT_EQ(gallery.saved.size(), 1u);
    EXPECT_EQ(gallery.saved[0].bytes, bytes);
    EXPECT_EQ(gallery.saved[0].album, "ColoringBook");
    EXPECT_EQ(gallery.saved[0].fileName, name);
    ASSERT_EQ(share.requests.size(), 1u);
    EXPECT_EQ(share.requests[0].path, "/cache/" + name);
    EXPECT_EQ(share.requests[0].subject, "ColoringBook");
    EXPECT_EQ(share.requests[0].text, kShareText);
    EXPECT_TRUE(Logged("Save screenshot " + name));
    EXPECT_TRUE(Logged("Android platform detected"));
}

// A failure is not reported as success: no shutter, a mark and a "that didn't work" sound, a
// log line, and the number is given back for the next try.
TEST_F(SaveAndShareTest, AFileThatCannotBeWrittenIsNeitherCopiedNorSharedAndTakesNoNumber) {
    // Both platforms are run because the target folder differs, and with it the path in the log
    // line.
    for (bool android : {false, true}) {
        SCOPED_TRACE(android ? "Android" : "desktop");
        permissions.android = android;
        files.failWrites = true;
        screen.preferences = {};
        OpenScreen();
        // Taken before the failed save and used twice: the count must be unchanged after the
        // failure and one higher after the retry.
        const int shutters = CameraSounds();
        Save();
        EXPECT_TRUE(gallery.saved.empty());
        EXPECT_TRUE(share.requests.empty());
        EXPECT_EQ(screen.preferences.GetInt("screenShotNumber"), 0);
        EXPECT_EQ(CameraSounds(), shutters);
        EXPECT_EQ(screen.audio.Played().back().clip, "oops");
        EXPECT_TRUE(Manager().saveFailedMark->Shown());
        const std::string folder = android ? "/cache" : "/data";
        EXPECT_TRUE(Logged("Could not save the picture: cannot write " + folder + "/MyPicture_1_05-11-21.jpg"));
        screen.Idle(150);
        EXPECT_FALSE(Manager().saveFailedMark->Shown()) << "the mark goes away by itself";

        files.failWrites = false;
        // The retry writes number 1 again, which shows that the failed attempt did not use it up.
        Save();
        EXPECT_TRUE(files.written.contains(folder + "/MyPicture_1_05-11-21.jpg"));
        EXPECT_EQ(CameraSounds(), shutters + 1);
        EXPECT_FALSE(Manager().saveFailedMark->Shown());
        files.written.clear();
    }
}

// Files already there keep their names: the next free number is taken, and at the largest
// number the count stays there (never a negative name) until its file exists too.
TEST_F(SaveAndShareTest, ANumberWhoseFileExistsIsSkippedAndTheLargestNumberSaturates) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct Case {
        int stored;
        std::vector<std::string> existing;
        std::optional<std::string> written;
    };
    // With 0 stored and files 1 and 2 present, the search moves on to 3. With 4 stored it takes 5,
    // and the existing 6 does not matter. One below the largest int still steps up to it. From the
    // largest there is no next number, as adding one would overflow, so that number is used while
    // its file is free; once the file exists, nothing is written.
    const Case cases[] = {
        {0, {"MyPicture_1_05-11-21.jpg", "MyPicture_2_05-11-21.jpg"}, "MyPicture_3_05-11-21.jpg"},
        {4, {"MyPicture_6_05-11-21.jpg"}, "MyPicture_5_05-11-21.jpg"},
        {kLargest - 1, {}, "MyPicture_2147483647_05-11-21.jpg"},
        {kLargest, {}, "MyPicture_2147483647_05-11-21.jpg"},
        {kLargest, {"MyPicture_2147483647_05-11-21.jpg"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " stored, " + std::to_string(c.existing.size()) + " files");
        screen.preferences = {};
        files.written.clear();
        screen.preferences.SetInt("screenShotNumber", c.stored);
        // The short marker content makes an overwritten file visible, which checking for its name
        // alone would not.
        for (const std::string& name : c.existing) files.written["/data/" + name] = {1, 2, 3};
        OpenScreen();
        Save();
        for (const std::string& name : c.existing)
            EXPECT_EQ(files.written.at("/data/" + name), (std::vector<std::uint8_t>{1, 2, 3})) << name << " kept";
        // The total catches a stray extra file that the checks by name would miss.
        EXPECT_EQ(files.written.size(), c.existing.size() + (c.written ? 1 : 0));
        if (c.written) {
            EXPECT_TRUE(files.written.contains("/data/" + *c.written));
            EXPECT_TRUE(Logged("Save screenshot " + *c.written));
        } else {
            EXPECT_EQ(screen.preferences.GetInt("screenShotNumber"), kLargest);
            EXPECT_TRUE(Manager().saveFailedMark->Shown());
        }
        // Stepping up to the largest number logs nothing; the line is expected only when the save
        // starts with that number already stored.
        EXPECT_EQ(Logged("screenShotNumber is at its largest (2147483647); the picture number stays there"),
                  c.stored == kLargest);
    }
}

// Only both storage permissions granted let the save go on; should-ask counts as refused.
TEST_F(SaveAndShareTest, RefusedStorageOpensTheSettingsPageAndChangesNothing) {
    struct Case {
        // Handed out by the permissions double for the request; its length matters as well as its
        // values.
        std::vector<PermissionAnswer> answers;
        bool saves;
    };
    // The last row gives one answer for two permissions. It counts as a refusal although the only
    // answer is Granted, so a short reply cannot pass as full consent.
    for (const Case& c : {Case{{Granted, Granted}, true}, Case{{Granted, Denied}, false},
                          Case{{ShouldAsk, Granted}, false}, Case{{ShouldAsk, ShouldAsk}, false},
                          Case{{Granted}, false}}) {
        SCOPED_TRACE(::testing::PrintToString(c.answers.size()) + " answers, saves " + std::to_string(c.saves));
        screen.preferences = {};
        files.written.clear();
        permissions.requested.clear();
        permissions.settingsOpened = 0;
        permissions.requestAnswers = c.answers;
        OpenScreen();
        const int soundsBefore = CameraSounds();
        TapObject("Camera");
        // Runs past the second after which the watermark goes, so its state below is final for
        // both outcomes.
        screen.Idle(70);
        // The nested list has one element, so this also proves that a tap asks once, for both
        // names together and in this order.
        EXPECT_EQ(permissions.requested, std::vector<std::vector<std::string>>{kStorage});
        EXPECT_EQ(permissions.settingsOpened, c.saves ? 0 : 1);
        EXPECT_EQ(CameraSounds() - soundsBefore, c.saves ? 1 : 0);
        EXPECT_EQ(files.written.size(), c.saves ? 1u : 0u);
        // A refusal must not even create the key, so the next successful save starts from the same
        // number.
        EXPECT_EQ(screen.preferences.HasKey("screenShotNumber"), c.saves);
        EXPECT_EQ(WaterMarkShown(), !c.saves) << "the watermark goes only after a save";
    }
}

// The capture is the finished frame of the tap, interface and watermark included; the
// watermark goes one second later, so only the first save of a visit shows it.
TEST_F(SaveAndShareTest, TheFirstCaptureShowsTheFinishedFrameWithTheWatermarkAndLaterOnesDoNot) {
    OpenScreen();
    ASSERT_TRUE(WaterMarkShown());
    // Read while the badge is showing; its centre pixel is then looked up in both captures.
    const Rect badge = *screen.engine->ScreenRectOf(*Manager().waterMark);
    const int bx = static_cast<int>(badge.x + badge.width / 2), by = static_cast<int>(badge.y + badge.height / 2);

    TapObject("Camera");
    // Copies the frame now, because the Idle below renders on and LastFrame would no longer be the
    // frame of the tap.
    Texture finished(screen.engine->LastFrame().Width(), screen.engine->LastFrame().Height());
    finished.LoadRawTextureData(screen.engine->LastFrame().Bytes());
    screen.Idle();
    ASSERT_EQ(jpeg.pictures.size(), 1u);
    // A copy, not a reference: the second save appends to jpeg.pictures, which may move its
    // elements, and first.width is still needed after that.
    const RecordingEncoder::Picture first = jpeg.pictures[0];
    ASSERT_EQ(first.width, finished.Width());
    ASSERT_EQ(first.height, finished.Height());
    // Samples every seventh pixel both ways; for a 1280 by 720 frame that is 183 columns by 103
    // rows, 18849 pixels.
    for (int y = 0; y < first.height; y += 7)
        for (int x = 0; x < first.width; x += 7) {
            // Pixels lie row by row, four bytes each: with a width of 1280, pixel (7, 7) starts at
            // 4 * (7 * 1280 + 7) = 35868.
            const std::uint8_t* p = &first.bytes[4 * (static_cast<std::size_t>(y) * first.width + x)];
            const PixelColor expected = finished.ReadPixel(x, y);
            // Colours must match the frame exactly, while alpha is expected as 255 whatever the
            // frame holds, because the capture is opaque.
            ASSERT_EQ((PixelColor{p[0], p[1], p[2], p[3]}), (PixelColor{expected.r, expected.g, expected.b, 255}))
                << "pixel (" << x << ", " << y << ")";
        }
    const std::uint8_t* star = &first.bytes[4 * (static_cast<std::size_t>(by) * first.width + bx)];
    EXPECT_NE((PixelColor{star[0], star[1], star[2], 255}), (PixelColor{255, 255, 255, 255})) << "the badge is in the picture";

    // This wait and the two frames after it close in on the one-second mark from both sides, so
    // hiding the badge too early fails as surely as too late.
    screen.Idle(58);
    EXPECT_TRUE(WaterMarkShown()) << "still within the second after the tap";
    screen.Idle(2);
    EXPECT_FALSE(WaterMarkShown());
    Save();
    ASSERT_EQ(jpeg.pictures.size(), 2u);
    // The same pixel as star, now showing the white page behind the badge. Indexing with
    // first.width relies on both captures having the same size.
    const std::uint8_t* blank = &jpeg.pictures[1].bytes[4 * (static_cast<std::size_t>(by) * first.width + bx)];
    EXPECT_EQ((PixelColor{blank[0], blank[1], blank[2], 255}), (PixelColor{255, 255, 255, 255}));
    screen.Idle(70);
    EXPECT_FALSE(WaterMarkShown()) << "nothing shows it again on this visit";
}

// Two taps before the first capture ends each take their own number and file.
TEST_F(SaveAndShareTest, TwoQuickTapsMakeTwoFiles) {
    OpenScreen();
    // The handler is called directly, with no Idle between the two calls, so the second save
    // cannot count on the first file being there already.
    Call("OnScreenshotButtonClicked");
    Call("OnScreenshotButtonClicked");
    screen.Idle(2);
    EXPECT_EQ(files.written.size(), 2u);
    EXPECT_TRUE(files.written.contains("/data/MyPicture_2_05-11-21.jpg"));
}

TEST_F(SaveAndShareTest, TheFullScreenCanvasGivesAWholeScreenRectangle) {
    OpenScreen();
    // The owner's rectangle is measured in screen pixels; the tolerance below only absorbs float
    // rounding.
    const Rect rect = Manager().GUIRectWithObject(*Manager().owner);
    EXPECT_NEAR(rect.x, 0, 0.01);
    EXPECT_NEAR(rect.y, 0, 0.01);
    EXPECT_NEAR(rect.width, 1280, 0.01);
    EXPECT_NEAR(rect.height, 720, 0.01);
}

// Fractional sizes are truncated toward zero.
TEST_F(SaveAndShareTest, TheCaptureTakesTheRectangleTruncatedFromItsCorner) {
    OpenScreen();
    struct Case {
        Rect rect;
        int width;
        int height;
    };
    // Rounding would turn 719.6 into 720. The second case also tells truncating the size from
    // truncating both edges: the right edge is 100.7 + 33.9 = 134.6, and 134 - 100 would give a
    // width of 34, not 33; likewise the height would be 21, not 20.
    for (const Case& c : {Case{{0, 0, 719.6f, 400}, 719, 400}, Case{{100.7f, 50.2f, 33.9f, 20.99f}, 33, 20}}) {
        jpeg.pictures.clear();
        // Starts the capture routine itself, leaving out the button and the permission request, so
        // the rectangle can be chosen freely.
        screen.engine->StartRoutine(*Manager().owner,
                                    ScreenshotManager::SaveForPaint(*screen.engine, c.rect, "MyPicture", "ColoringBook", false));
        screen.Idle(2);
        ASSERT_EQ(jpeg.pictures.size(), 1u);
        EXPECT_EQ(jpeg.pictures[0].width, c.width);
        EXPECT_EQ(jpeg.pictures[0].height, c.height);
    }
}

TEST_F(SaveAndShareTest, AnEmptyRectangleWritesNothingAndTakesNoNumber) {
    OpenScreen();
    // Starts as true, so the false checked below proves that the callback really ran and reported
    // a failure.
    bool heard = true;
    // A width of 0.5 truncates to 0, so the rectangle is empty although neither of its sizes is
    // zero.
    screen.engine->StartRoutine(*Manager().owner,
                                ScreenshotManager::SaveForPaint(*screen.engine, {0, 0, 0.5f, 100}, "MyPicture", "ColoringBook",
                                                                false, [&](bool written) { heard = written; }));
    screen.Idle(2);
    EXPECT_TRUE(files.written.empty());
    EXPECT_FALSE(heard);
    EXPECT_EQ(screen.preferences.GetInt("screenShotNumber"), 0);
    EXPECT_TRUE(Logged("Could not save the picture: the capture rectangle is empty"));
}

TEST_F(SaveAndShareTest, OnlyACaptureWithCallbackRaisesTheFinishedEvent) {
    OpenScreen();
    int raised = 0;
    ScreenshotManager::ScreenshotFinishedSaving.push_back([&] { ++raised; });
    // The run without callback comes first, so the counter must still be 0 after it and reach 1
    // only through the second run.
    for (bool callback : {false, true}) {
        screen.engine->StartRoutine(*Manager().owner,
                                    ScreenshotManager::SaveForPaint(*screen.engine, {0, 0, 10, 10}, "Pic", "Album", callback));
        screen.Idle(2);
        EXPECT_EQ(raised, callback ? 1 : 0);
    }
    // Number 2 shows that the capture without callback was saved as well and took number 1; only
    // the event was left out.
    EXPECT_TRUE(files.written.contains("/data/Pic_2_05-11-21.jpg"));
}

// A base name that would lead out of the folder never becomes a path.
TEST_F(SaveAndShareTest, ABaseNameWithAPathSeparatorWritesNothing) {
    OpenScreen();
    // Covers a parent folder, a subfolder and the backslash form. One check after the loop is
    // enough, since none of the three may leave a file.
    for (const char* name : {"../escape", "sub/dir", "back\\slash"}) {
        screen.engine->StartRoutine(*Manager().owner,
                                    ScreenshotManager::SaveForPaint(*screen.engine, {0, 0, 10, 10}, name, "Album", false));
        screen.Idle(2);
    }
    EXPECT_TRUE(files.written.empty());
}

TEST(ConsentryTest, EachGroupAsksForItsNamesAndReducesTheAnswers) {
    using Operation = bool (*)(PermissionService&);
    const std::vector<std::string> camera{"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.CAMERA"};
    const std::vector<std::string> microphone{"android.permission.RECORD_AUDIO"};
    struct Case {
        const char* name;
        Operation operation;
        // Chooses which of the double's two answer lists is filled and which of its two call lists
        // must hold the names.
        bool request;
        std::vector<std::string> names;
        std::vector<PermissionAnswer> answers;
        bool result;
    };
    // The rows fix two different rules. A denied check is true as soon as one answer is Denied, so
    // {Granted, Denied} gives true and ShouldAsk does not count. A request is true only if every
    // name was granted, so ShouldAsk counts as a refusal. The row with no answers expects false,
    // which a plain test that all given answers are Granted would get wrong, as it holds for an
    // empty list.
    const Case cases[] = {
        {"CheckDeniedCamera", Consentry::CheckDeniedCameraPermissions, false, camera, {Granted, Denied}, true},
        {"CheckDeniedCamera", Consentry::CheckDeniedCameraPermissions, false, camera, {ShouldAsk, Granted}, false},
        {"RequestCamera", Consentry::RequestCameraPermissions, true, camera, {Granted, Granted}, true},
        {"RequestCamera", Consentry::RequestCameraPermissions, true, camera, {Granted, ShouldAsk}, false},
        {"CheckDeniedStorage", Consentry::CheckDeniedStoragePermissions, false, kStorage, {Denied, Denied}, true},
        {"CheckDeniedStorage", Consentry::CheckDeniedStoragePermissions, false, kStorage, {ShouldAsk, ShouldAsk}, false},
        {"RequestStorage", Consentry::RequestStoragePermissions, true, kStorage, {Granted, Granted}, true},
        {"RequestStorage", Consentry::RequestStoragePermissions, true, kStorage, {Denied, Granted}, false},
        {"RequestStorage", Consentry::RequestStoragePermissions, true, kStorage, {}, false},
        {"CheckDeniedMicrophone", Consentry::CheckDeniedMicrophonePermissions, false, microphone, {Denied}, true},
        {"CheckDeniedMicrophone", Consentry::CheckDeniedMicrophonePermissions, false, microphone, {Granted}, false},
        {"RequestMicrophone", Consentry::RequestMicrophonePermissions, true, microphone, {Granted}, true},
        {"RequestMicrophone", Consentry::RequestMicrophonePermissions, true, microphone, {ShouldAsk}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new double for each row, so the recorded calls below come from this one operation.
        ScriptedPermissions service;
        (c.request ? service.requestAnswers : service.checkAnswers) = c.answers;
        EXPECT_EQ(c.operation(service), c.result);
        // Exactly one call is expected, carrying the group's names in this order.
        EXPECT_EQ(c.request ? service.requested : service.checked, std::vector<std::vector<std::string>>{c.names});
        EXPECT_TRUE((c.request ? service.checked : service.requested).empty()) << "checks never prompt";
    }
}

}  // namespace
}  // namespace crayvelle::test
