// Thumbnails of the main screen's lists: made from the saved-picture entries when an item is
// first drawn, cached for the whole run across both lists and every return to the main screen,
// and nothing at all for entries that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "chooser/ScrollListManager.h"
#include "canvas/Base64.h"
#include "canvas/PaintLog.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "tests/chooser/ChooserRun.h"
#include "tests/chooser/ListScreens.h"

namespace crayvelle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A canvas of one colour with one odd pixel at (1, 2), so row order and byte order both show.
Bytes Canvas(int width, int height, std::uint8_t shade) {
    // The cast comes before the multiplication, so the size is worked out in std::size_t: 1024 by
    // 576 gives 2359296 bytes, the length the log messages below expect.
    Bytes bytes(4 * static_cast<std::size_t>(width) * height, shade);
    // Every fourth byte is alpha; it is set to 255, so the shade reaches the colour channels
    // alone.
    for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    // At a width of 1024 the odd pixel starts at byte 4 * (2 * 1024 + 1) = 8196. The canvas must
    // be at least 2 wide and 3 high, or these writes land outside the vector.
    std::size_t odd = 4 * (2 * static_cast<std::size_t>(width) + 1);
    bytes[odd] = 255;
    bytes[odd + 1] = 0;
    bytes[odd + 2] = 0;
    return bytes;
}

// The cache and the decode counter are static members of ScrollListManager, yet the tests compare
// them with absolute values, so they depend on each run starting with an empty cache and a count
// of zero.
class ThumbnailTest : public ::testing::Test {
protected:
    // Writes the entry in the form the list reads, Base64 of the raw pixels. Called while a scene
    // is open, it changes the stored entry and leaves the cache as it is.
    void Store(const std::string& key, const Bytes& canvas) { run.preferences.SetString(key, EncodeBase64(canvas)); }
    // Null means that the item shows no thumbnail. Asking for the pointer decodes nothing, so
    // tests can compare pointers to see whether the same texture is still in use.
    TexturePtr Shown(const std::string& prefix, int item) {
        return run.List(prefix).owner->GetChild(item)->Find<UiImage>()->sprite;
    }
    // Dereferences an optional, so a scene with a list must have been opened first.
    static const std::map<std::string, TexturePtr>& Cache() { return *ScrollListManager::allTexturesDic; }
    // The map iterates in key order, so the result can be compared with a fixed list: ColoringList
    // keys come before PaintingList keys.
    static std::vector<std::string> CachedKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, thumbnail] : Cache()) keys.push_back(key);
        return keys;
    }
    // A null texture gives false, and so does a different length, since both ends are passed to
    // std::equal. Reading the bytes of a thumbnail not yet drawn decodes it, so this call can
    // raise thumbnailDecodes.
    static bool Holds(const TexturePtr& texture, const Bytes& canvas) {
        return texture && std::equal(texture->Bytes().begin(), texture->Bytes().end(), canvas.begin(), canvas.end());
    }
    // Back to the main screen within the same run, as the home button does.
    void ReturnHome() {
        // The engine, the preferences and the static cache carry over; the scene's items are built
        // anew and look their pictures up again.
        run.engine->LoadScene("MainScene");
        run.Idle();
    }

    test::ChooserRun run;
};

TEST_F(ThumbnailTest, OnAFirstStartNoItemShowsAPictureAndNothingIsCached) {
    run.Open("MainScene");
    // The lists have four colouring pages and six blank pictures.
    for (const auto& [prefix, count] : {std::pair{"ColoringList", 4}, std::pair{"PaintingList", 6}})
        for (int i = 0; i < count; ++i) EXPECT_EQ(Shown(prefix, i), nullptr) << prefix << i;
    // An assertion rather than an expectation, because Cache() on the next line dereferences the
    // optional.
    ASSERT_TRUE(ScrollListManager::allTexturesDic.has_value());
    EXPECT_TRUE(Cache().empty());
    // A missing entry is the normal state of an untouched picture, so it is not reported.
    EXPECT_TRUE(run.log.Lines().empty());
}

TEST_F(ThumbnailTest, EachStoredEntryBecomesAPointFilteredThumbnailOfItsBytesInTheSharedCache) {
    // Two different shades, so a mix-up between the lists would show in the byte comparison.
    Bytes page = Canvas(1024, 576, 200), blank = Canvas(1024, 576, 90);
    Store("ColoringList1", page);
    Store("PaintingList2", blank);
    run.Open("MainScene");
    TexturePtr pageThumb = Shown("ColoringList", 1), blankThumb = Shown("PaintingList", 2);
    for (const TexturePtr& t : {pageThumb, blankThumb}) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Width(), 1024);
        EXPECT_EQ(t->Height(), 576);
        EXPECT_EQ(t->Format(), TextureFormat::RGBA32);
        EXPECT_FALSE(t->HasMipmaps());
        EXPECT_EQ(t->filterMode, FilterMode::Point);
        EXPECT_TRUE(t->clamp);
    }
    EXPECT_TRUE(Holds(pageThumb, page));
    EXPECT_TRUE(Holds(blankThumb, blank));
    // Row 2 of the stored bytes is read back at y = 2, so the rows are not flipped on the way into
    // the texture.
    EXPECT_EQ(pageThumb->ReadPixel(1, 2), (PixelColor{255, 0, 0, 255})) << "the first row is the bottom one";
    EXPECT_EQ(CachedKeys(), (std::vector<std::string>{"ColoringList1", "PaintingList2"}));
    // Pointer equality: the item shows the cached texture itself, not a copy of it.
    EXPECT_EQ(Cache().at("ColoringList1"), pageThumb);
    EXPECT_EQ(Cache().at("PaintingList2"), blankThumb);
    EXPECT_EQ(Shown("ColoringList", 0), nullptr);
    EXPECT_EQ(Shown("PaintingList", 1), nullptr);
}

TEST_F(ThumbnailTest, ComingHomeDecodesOnlyThePictureJustOpened) {
    Bytes first = Canvas(1024, 576, 10), other = Canvas(1024, 576, 20);
    Store("ColoringList0", other);
    Store("ColoringList3", first);
    Store("PaintingList3", other);
    // Makes page 3 the colouring list's current item, so that is the one drawn first and the one
    // that can be tapped below.
    run.preferences.SetInt("ColoringList", 3);
    run.Open("MainScene");
    run.Idle();
    EXPECT_EQ(ScrollListManager::thumbnailDecodes, 1) << "only the item drawn; the others are off screen or hidden";
    // Both pointers are kept to tell a reused texture from a new one after the return.
    TexturePtr before0 = Shown("ColoringList", 0), before3 = Shown("ColoringList", 3);
    // This read decodes ColoringList0 and the next one PaintingList3, which takes the count from 1
    // to 3.
    EXPECT_TRUE(Holds(before0, other));
    EXPECT_TRUE(Holds(Shown("PaintingList", 3), other));
    EXPECT_EQ(ScrollListManager::thumbnailDecodes, 3) << "each stored picture once, when first read";
    // Opening the page is what marks ColoringList3 as the picture to read afresh on the way back.
    run.TapObject("Page3");
    run.Idle();
    ASSERT_EQ(run.engine->ActiveSceneName(), "PaintScene");
    // What the painting screen's home button stores, and a change it could not have made.
    Bytes painted = Canvas(1024, 576, 30);
    Store("ColoringList3", painted);
    // Page 0 was not the one opened, so its new entry must go unnoticed; without this line a list
    // that re-read everything could still show the right pictures.
    Store("ColoringList0", painted);
    ReturnHome();
    EXPECT_EQ(ScrollListManager::thumbnailDecodes, 4) << "one decode on a return";
    // The state written by the manager must report the same number as the static counter.
    nlohmann::json state;
    run.Controller<ScrollListManager>().WriteState(state);
    EXPECT_EQ(state["thumbnailDecodes"], 4);
    EXPECT_EQ(Shown("ColoringList", 0), before0) << "taken from the cache";
    EXPECT_TRUE(Holds(Shown("ColoringList", 0), other));
    // The opened picture gets a new texture; the old one is not overwritten in place.
    EXPECT_NE(Shown("ColoringList", 3), before3);
    EXPECT_TRUE(Holds(Shown("ColoringList", 3), painted));
    EXPECT_EQ(Cache().at("ColoringList3"), Shown("ColoringList", 3));
    EXPECT_TRUE(Holds(Shown("PaintingList", 3), other)) << "same index, other list, own key";
}

TEST_F(ThumbnailTest, APictureOpenedButNeverSavedShowsNothingAndLeavesTheCacheAlone) {
    Store("ColoringList2", Canvas(1024, 576, 40));
    run.Open("MainScene");
    // at() throws for an absent key, so this also requires that opening the scene puts the entry
    // in the cache before its item is drawn.
    TexturePtr cached = Cache().at("ColoringList2");
    // Its entry is gone (the data was cleared), and it is the picture last opened.
    run.preferences.DeleteKey("ColoringList2");
    // Setting ID by hand stands for having opened the picture, without going through the painting
    // screen.
    ColoringBookCanvas::ID = "ColoringList2";
    ReturnHome();
    EXPECT_EQ(Shown("ColoringList", 2), nullptr);
    // The item shows nothing although its old texture stays cached.
    EXPECT_EQ(Cache().at("ColoringList2"), cached);
    // Page 1 never had an entry, so this time there is no older texture to fall back on and none
    // may be added.
    ColoringBookCanvas::ID = "ColoringList1";
    ReturnHome();
    EXPECT_EQ(Shown("ColoringList", 1), nullptr);
    EXPECT_FALSE(Cache().contains("ColoringList1"));
}

TEST_F(ThumbnailTest, APictureStartedAfreshBehindTheCacheShowsNothingAndOffersNoReplayUntilItIsBack) {
    const Bytes blank = Canvas(1024, 576, 90);
    PaintLog log;
    log.events.emplace_back(PaintVisit{2, 1024, 576});
    // The hash comes from the same pixels that are stored, so the log and the picture agree.
    log.endHash = HashPixels(blank);
    // Writes picture and paint log together; it serves both as the first save and as the undo.
    auto storePicture = [&] {
        Store("ColoringList2", blank);
        run.preferences.SetString(PaintLogKey("ColoringList2"), EncodeBase64(PackPaintLog(log)));
    };
    // Builds the state anew at each call, because the JSON is a snapshot; index 2 is the item of
    // ColoringList2.
    auto offersReplay = [&] {
        nlohmann::json state;
        run.List("ColoringList").WriteState(state);
        return state["lists"]["ColoringList"]["offersReplay"][2].get<bool>();
    };
    storePicture();
    run.Open("MainScene");
    ASSERT_TRUE(Holds(Shown("ColoringList", 2), blank));
    run.Idle();
    ASSERT_TRUE(offersReplay());
    // What the parents' corner's start afresh leaves, for a picture other than the last opened.
    run.preferences.DeleteKey("ColoringList2");
    run.preferences.DeleteKey(PaintLogKey("ColoringList2"));
    ReturnHome();
    EXPECT_EQ(Shown("ColoringList", 2), nullptr);
    EXPECT_FALSE(offersReplay());
    // Its undo puts both back.
    storePicture();
    ReturnHome();
    // Compares the pixels and not the pointer, so it does not matter whether the texture is reused
    // or decoded again.
    EXPECT_TRUE(Holds(Shown("ColoringList", 2), blank));
    EXPECT_TRUE(offersReplay());
}

TEST_F(ThumbnailTest, AnEntryThatCannotBeUsedGivesNoThumbnailAndOneLogLine) {
    struct Case {
        const char* what;
        std::string stored;
        std::string logged;
    };
    // The length must match exactly: 12 bytes fall far short of 1024 * 576 * 4 = 2359296, and the
    // last case is 3 bytes over.
    const Case cases[] = {
        {"not Base64", "not base64!",
         "Saved picture \"ColoringList1\" is not valid Base64; its item shows no thumbnail"},
        {"cut short", EncodeBase64(Bytes(12, 255)),
         "Saved picture \"ColoringList1\" holds 12 bytes, expected 2359296; its item shows no thumbnail"},
        {"too long", EncodeBase64(Bytes(1024 * 576 * 4 + 3, 255)),
         "Saved picture \"ColoringList1\" holds 2359299 bytes, expected 2359296; its item shows no thumbnail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A run for each case, so its log holds no line from the case before.
        test::ChooserRun fresh;
        fresh.preferences.SetString("ColoringList1", c.stored);
        fresh.preferences.SetString("ColoringList2", EncodeBase64(Canvas(1024, 576, 50)));
        fresh.Open("MainScene");
        // Item 1 is drawn in the first frame, which finds its entry unusable; the item drops it
        // before the next.
        fresh.Idle(2);
        ScrollListManager& list = fresh.List("ColoringList");
        EXPECT_EQ(list.owner->GetChild(1)->Find<UiImage>()->sprite, nullptr);
        EXPECT_NE(list.owner->GetChild(2)->Find<UiImage>()->sprite, nullptr) << "the others still load";
        // Two frames have run, so a single line also shows that the failure is not reported again
        // in each frame.
        EXPECT_EQ(fresh.log.Lines(), std::vector<std::string>{c.logged});
        // The unusable entry leaves no key behind in the cache.
        EXPECT_EQ(CachedKeys(), std::vector<std::string>{"ColoringList2"});
    }
}

TEST_F(ThumbnailTest, APictureTakenAwayBeforeItsItemIsDrawnShowsNothingAndLogsNothing) {
    Store("ColoringList3", Canvas(1024, 576, 70));
    run.Open("MainScene");
    // The item already has a texture, but its entry is first read when the pixels are needed.
    TexturePtr waiting = Shown("ColoringList", 3);
    ASSERT_NE(waiting, nullptr) << "off screen, so not yet read";
    run.preferences.DeleteKey("ColoringList3");
    // This read comes after the deletion, so it finds no entry and yields white, opaque pixels of
    // the full size.
    EXPECT_TRUE(Holds(waiting, Bytes(1024 * 576 * 4, 255))) << "drawn as the item's plain colour";
    run.Idle();
    EXPECT_EQ(Shown("ColoringList", 3), nullptr);
    EXPECT_FALSE(Cache().contains("ColoringList3"));
    // An entry that has vanished is passed over in silence, unlike a damaged one.
    EXPECT_TRUE(run.log.Lines().empty());
}

TEST_F(ThumbnailTest, AColouringPageThumbnailTakesTheSizeOfTheOutlineItsItemShows) {
    test::ListDescription spec;
    spec.items = 2;
    spec.outline = "ui/home.png";  // 128 × 128
    run.AddScreen("ListScreen", test::ListScreen(spec));
    // The expected length follows the outline: 128 * 128 * 4 = 65536 bytes, so the full-size entry
    // stored for item 1 is refused here.
    Bytes small = Canvas(128, 128, 60);
    Store("TestList0", small);
    Store("TestList1", Canvas(1024, 576, 60));
    run.Open("ListScreen");
    run.Idle(2);
    TexturePtr thumb = Shown("TestList", 0);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Width(), 128);
    EXPECT_EQ(thumb->Height(), 128);
    EXPECT_TRUE(Holds(thumb, small));
    EXPECT_EQ(Shown("TestList", 1), nullptr);
    EXPECT_EQ(run.log.Lines(),
              std::vector<std::string>{"Saved picture \"TestList1\" holds 2359296 bytes, expected 65536; "
                                       "its item shows no thumbnail"});
}

TEST_F(ThumbnailTest, AnItemWithoutAnEntryShowsOnlyItsPlainColour) {
    test::ListDescription spec;
    spec.items = 2;
    // The item is described with a sprite of its own, so the null below shows that it is not left
    // in place of a missing thumbnail.
    spec.itemSprite = "ui/dot.png";
    run.AddScreen("ListScreen", test::ListScreen(spec));
    run.Open("ListScreen");
    EXPECT_EQ(Shown("TestList", 0), nullptr);
    EXPECT_EQ(Shown("TestList", 1), nullptr);
}

}  // namespace
}  // namespace crayvelle
