/*
 * Checks when a stored paint log is offered as a replay: it must decode, unpack and carry an end
 * hash equal to that of the stored picture's pixels. StoredPicture writes a matching picture and
 * log into an in-memory store, and each bad case then spoils the log alone. A refusal has to leave
 * exactly one log line and an untouched picture.
 */
#include <gtest/gtest.h>

#include "canvas/Base64.h"
#include "canvas/ReplayableLog.h"
#include "support/MemoryLog.h"
#include "support/MemoryPreferencesStore.h"

namespace crayvelle {
namespace {

// A stored 2 × 1 picture and a log of one visit that ends at endPixels.
struct StoredPicture {
    MemoryPreferencesStore preferences;
    MemoryLog log;
    Bytes pixels{255, 255, 255, 255, 0, 0, 0, 255};

    // The picture entry is always made from the pixels member; endPixels only sets the log's end
    // hash. Passing other bytes therefore gives a sound log that belongs to a different picture.
    void StoreLog(const Bytes& endPixels) {
        PaintLog paintLog;
        paintLog.events.emplace_back(PaintVisit{-1, 2, 1});
        paintLog.endHash = HashPixels(endPixels);
        preferences.SetString("Picture7", EncodeBase64(pixels));
        preferences.SetString("Picture7.log", EncodeBase64(PackPaintLog(paintLog)));
    }
};

TEST(ReplayableLog, OffersOnlyALogThatEndsAtTheStoredPicture) {
    StoredPicture picture;
    picture.StoreLog(picture.pixels);
    EXPECT_TRUE(ReplayableLog(picture.preferences, &picture.log, "Picture7"));
    EXPECT_TRUE(picture.log.Lines().empty());
}

TEST(ReplayableLog, ABadLogIsNotOfferedAndTheLineNamesThePicture) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the picture
        // as an argument.
        void (*spoil)(StoredPicture&);
        const char* why;
    };
    const Case cases[] = {
        {"not Base64", [](StoredPicture& p) { p.preferences.SetString("Picture7.log", "#not a log#"); }, "is damaged"},
        {"not a log", [](StoredPicture& p) { p.preferences.SetString("Picture7.log", EncodeBase64(Bytes{1, 2, 3})); },
         "is damaged"},
        {"another end",
         [](StoredPicture& p) { p.StoreLog(Bytes(8, 255)); },
         "does not end at the stored picture"},
    };
    for (const Case& c : cases) {
        StoredPicture picture;
        // Starts from a pair that would be offered, so the refusal can only come from what spoil
        // overwrites. For "another end" that is a hash of two white pixels, while the stored
        // second pixel is black.
        picture.StoreLog(picture.pixels);
        c.spoil(picture);
        EXPECT_FALSE(ReplayableLog(picture.preferences, &picture.log, "Picture7")) << c.name;
        ASSERT_EQ(picture.log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(picture.log.Lines()[0],
                  std::string("The paint log of picture Picture7 ") + c.why + "; it is not offered as a replay")
            << c.name;
        EXPECT_EQ(picture.preferences.GetString("Picture7"), EncodeBase64(picture.pixels)) << c.name;
    }
}

}  // namespace
}  // namespace crayvelle
