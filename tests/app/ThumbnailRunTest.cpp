// The thumbnails kept beside the pictures: written with every entry, made once for a store that
// lacks them, never shown when they do not match their entry, and the main screen the same
// either way.
#include <gtest/gtest.h>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "canvas/Base64.h"
#include "canvas/PictureThumbnail.h"
#include "support/MemoryLog.h"
#include "tests/app/AppTestSupport.h"

namespace crayvelle::test {
namespace {

// Colouring pages 0 and 1, the two items the main screen first shows, each painted and taken home.
constexpr const char* kPaintTwo =
    "open-picture 0 ColoringList0\nframes 1\npress 400 300\nmove 700 380\nrelease 800 400\nframes 1\n"
    "tap Home\nframes 2\n"
    "open-picture 1 ColoringList1\nframes 1\npress 300 200\nmove 900 500\nrelease 900 500\nframes 1\n"
    "tap Home\nframes 2\n";
// The look is scripted separately from the painting, so it runs as its own start of the app and
// shows what the stored data alone leads to.
constexpr const char* kLook = "frames 2\nscreenshot main.png\ndump-state main.json\n";
const std::vector<std::string> kKeys{"ColoringList0", "ColoringList1"};

// The tests alternate whole app runs with direct edits of the store in DataDir(). That folder is
// all one run hands to the next, so a test controls what the next start finds by changing it in
// between.
class ThumbnailRun : public AppRun {
protected:
    RunResult RunMain(const std::string& text) { return RunScript(text, {}, AppControllers()); }
    // What the main screen shows: its picture, and whether each colouring item has a thumbnail.
    struct Look {
        // The encoded bytes of the PNG, so comparing two looks compares the whole screen exactly,
        // not just the list.
        std::vector<std::uint8_t> screen;
        nlohmann::json hasThumbnail;
        // Read from the dump of that one run, so it tells how many entries this look had to decode
        // instead of using their thumbnails.
        std::int64_t decodes = 0;
    };
    // A look is not read-only: the run may write thumbnails it had to make, so the order of looks
    // and store changes within a test matters.
    Look LookAtMain() {
        RunResult run = RunMain(kLook);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        nlohmann::json state = ReadJson("main.json");
        return {ReadBytes("main.png"), state["lists"]["ColoringList"]["hasThumbnail"],
                state["thumbnailDecodes"].get<std::int64_t>()};
    }
    template <class Change>
    void ChangeStore(Change change) {
        // The store is opened and closed within the call, between two runs. Save() comes after the
        // change, so the next start reads the changed data.
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        change(store);
        store.Save();
    }
    void DropThumbnails() {
        ChangeStore([](PreferencesStore& store) {
            // Only the derived keys go. The entries stay, so the next look has something to make
            // the thumbnails from.
            for (const std::string& key : kKeys) store.DeleteKey(ThumbnailKey(key));
        });
    }
    // The thumbnail under key holds exactly the pixels of the entry beside it.
    ::testing::AssertionResult MatchesItsEntry(const std::string& key) {
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        const std::string entry = store.GetString(key);
        // One full picture at four bytes a pixel: 1024 × 576 × 4 = 2359296 bytes, allocated before
        // the read that fills it.
        std::vector<std::uint8_t> pixels(1024 * 576 * 4);
        if (!store.HasKey(ThumbnailKey(key))) return ::testing::AssertionFailure() << key << " has no thumbnail";
        // The hash is computed from the entry as stored now, so a sound thumbnail made from an
        // earlier entry is refused here.
        if (!ReadPictureThumbnail(store.GetString(ThumbnailKey(key)), {1024, 576}, [&] { return EntryHash(entry); },
                                  pixels))
            return ::testing::AssertionFailure() << key << "'s thumbnail does not match its entry";
        // The pixels are compared as well as the hash, since a matching hash alone would not show
        // that the right picture was kept. An entry that does not decode gives an empty optional,
        // which equals no vector and fails too.
        if (DecodeBase64(entry) != pixels) return ::testing::AssertionFailure() << key << "'s thumbnail shows another picture";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ThumbnailRun, EveryWayAnEntryIsWrittenWritesItsThumbnail) {
    const char* paint = "open-picture 0 ColoringList0\nframes 1\npress 400 300\nmove 700 380\nrelease 800 400\nframes 1\n";
    struct Case {
        const char* what;
        std::string ending;
        // Run after it, as the next start would.
        std::string next;
    };
    // The first two cases end the picture through the app, by going home or by closing. The third
    // stops after a wait with neither, so the entry and its thumbnail have to come from the second
    // run, which opens the same picture and quits.
    const Case cases[]{
        {"home", "tap Home\nframes 2\n", ""},
        {"close", "close\n", ""},
        {"a run ended unseen, then the picture opened again from its recovery copy", "wait 1.05\n",
         "open-picture 0 ColoringList0\nframes 1\ncall QuitApplication\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store, otherwise the thumbnail of the case before could
        // satisfy the check.
        std::filesystem::remove_all(DataDir());
        ASSERT_EQ(RunMain(paint + c.ending).exitCode, 0);
        if (!c.next.empty()) {
            ASSERT_EQ(RunMain(c.next).exitCode, 0);
        }
        EXPECT_TRUE(MatchesItsEntry("ColoringList0"));
    }
}

TEST_F(ThumbnailRun, AStoreWithoutThumbnailsGetsThemOnceAndShowsTheSameList) {
    ASSERT_EQ(RunMain(kPaintTwo).exitCode, 0);
    // Taken before the thumbnails are dropped, as the reference for the two looks that follow.
    const Look kept = LookAtMain();
    EXPECT_EQ(kept.decodes, 0) << "both thumbnails were written at home";
    DropThumbnails();
    const Look made = LookAtMain();
    EXPECT_EQ(made.decodes, 2) << "each entry decoded once, as the item was first drawn";
    EXPECT_EQ(made.screen, kept.screen);
    EXPECT_EQ(made.hasThumbnail, kept.hasThumbnail);
    // The look above ran as its own process of painting the list, so finding the thumbnails here
    // shows they were stored and not merely held for that screen.
    for (const std::string& key : kKeys) EXPECT_TRUE(MatchesItsEntry(key));
    const Look again = LookAtMain();
    EXPECT_EQ(again.decodes, 0) << "made once";
    EXPECT_EQ(again.screen, kept.screen);
}

TEST_F(ThumbnailRun, AStaleOrDamagedThumbnailIsNeverShownAndIsMadeAgain) {
    struct Case {
        const char* what;
        std::function<void(PreferencesStore&)> spoil;
    };
    // Each case spoils item 0 in a different way: a sound thumbnail with a new entry beside it,
    // text that is no thumbnail, a shortened thumbnail, and a sound thumbnail belonging to another
    // entry. Item 1 is left whole, which is why one decode is expected and not two.
    const Case cases[]{
        {"the entry changed behind it",
         [](PreferencesStore& store) { store.SetString("ColoringList0", store.GetString("ColoringList1")); }},
        {"garbage", [](PreferencesStore& store) { store.SetString(ThumbnailKey("ColoringList0"), "garbage bytes!"); }},
        {"cut short",
         [](PreferencesStore& store) {
             const std::string text = store.GetString(ThumbnailKey("ColoringList0"));
             // Dividing by 8 and multiplying by 4 keeps about half the text in whole groups of
             // four: 100 characters become 48, or 36 bytes. The result is still valid Base64, so
             // the damage has to be noticed in the content and not by the decoder.
             store.SetString(ThumbnailKey("ColoringList0"), EncodeBase64(*DecodeBase64(text.substr(0, text.size() / 8 * 4))));
         }},
        {"another picture's", [](PreferencesStore& store) {
             store.SetString(ThumbnailKey("ColoringList0"), store.GetString(ThumbnailKey("ColoringList1")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(DataDir());
        ASSERT_EQ(RunMain(kPaintTwo).exitCode, 0);
        ChangeStore(c.spoil);
        const Look spoiled = LookAtMain();
        EXPECT_EQ(spoiled.decodes, 1) << "only the spoiled one is made again";
        EXPECT_TRUE(MatchesItsEntry("ColoringList0"));
        // The same entries with no thumbnails at all: each shown from its entry.
        DropThumbnails();
        // With both thumbnails gone the screen can only come from the entries, so equality proves
        // the spoiled thumbnail left no mark on the earlier look.
        EXPECT_EQ(LookAtMain().screen, spoiled.screen);
    }
}

TEST_F(ThumbnailRun, ADamagedEntryShowsNoThumbnailWhateverIsKeptBesideIt) {
    ASSERT_EQ(RunMain(kPaintTwo).exitCode, 0);
    // Only the entry is deleted, not its thumbnail key, which makes this look the reference for an
    // item without a usable picture.
    ChangeStore([](PreferencesStore& store) { store.DeleteKey("ColoringList1"); });
    const Look without = LookAtMain();
    // The two cases fail at different steps. The first is refused by the decoder; "AAAA" decodes
    // to three bytes and is refused for its size, as a picture needs 1024 × 576 × 4 = 2359296.
    const std::pair<const char*, const char*> cases[]{
        {"not base64!", "Saved picture \"ColoringList1\" is not valid Base64; its item shows no thumbnail"},
        {"AAAA", "Saved picture \"ColoringList1\" holds 3 bytes, expected 2359296; its item shows no thumbnail"}};
    for (const auto& [damaged, logged] : cases) {
        SCOPED_TRACE(damaged);
        ChangeStore([&](PreferencesStore& store) { store.SetString("ColoringList1", damaged); });
        const Look look = LookAtMain();
        EXPECT_EQ(look.screen, without.screen);
        EXPECT_EQ(look.hasThumbnail, without.hasThumbnail);
        EXPECT_EQ(look.hasThumbnail[1], false);
        EXPECT_NE(ReadLogFile().find(logged), std::string::npos) << ReadLogFile();
        ChangeStore([](PreferencesStore& store) {
            EXPECT_EQ(store.HasKey("ColoringList1"), true) << "a damaged entry stays stored";
        });
    }
}

// The same strokes are painted twice from an empty store, once taken home and once cut off after
// the wait, so the two screens can be compared byte for byte.
TEST_F(ThumbnailRun, AfterARunEndedUnseenTheListShowsTheRecoveryCopyAsHomeWouldHaveStoredIt) {
    const std::string paint = "open-picture 0 ColoringList0\nframes 1\npress 400 300\nmove 700 380\nrelease 800 400\nframes 1\n";
    ASSERT_EQ(RunMain(paint + "tap Home\nframes 2\n").exitCode, 0);
    const Look home = LookAtMain();
    std::filesystem::remove_all(DataDir());
    ASSERT_EQ(RunMain(paint + "wait 1.05\n").exitCode, 0);
    const Look unseen = LookAtMain();
    EXPECT_EQ(unseen.screen, home.screen);
    EXPECT_EQ(unseen.hasThumbnail, home.hasThumbnail);
    EXPECT_EQ(unseen.decodes, 1) << "a recovery copy has no thumbnail of its own";
}

}  // namespace
}  // namespace crayvelle::test
