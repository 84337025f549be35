// Pictures decoded on first use, perhaps on another thread first: each source runs once, a
// user waits for a fill already begun, and an upload is never overwritten by a late fill.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/Texture.h"

namespace crayvelle {
namespace {

TextureBytes Filled(std::uint8_t value) { return TextureBytes(2 * 2 * 4, value); }

// A source that waits to be let go once it has begun, so a test can act while it runs.
struct HeldSource {
    std::promise<void> begun;
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::atomic<int> runs = 0;

    PixelSource Source(std::uint8_t value) {
        return [this, value] {
            if (++runs == 1) begun.set_value();
            released.wait();
            return Filled(value);
        };
    }
};

TEST(TextureFillTest, AUserOfAPictureBeingFilledAheadWaitsForItAndTheSourceRunsOnce) {
    HeldSource held;
    auto texture = std::make_shared<Texture>(2, 2, held.Source(7));
    FillAhead ahead({texture});
    held.begun.get_future().wait();
    EXPECT_TRUE(texture->Pending());
    std::thread letGo([&] { held.letGo.set_value(); });
    EXPECT_EQ(texture->ReadPixel(1, 1), (PixelColor{7, 7, 7, 7}));
    letGo.join();
    EXPECT_FALSE(texture->Pending());
    EXPECT_EQ(held.runs, 1);
}

TEST(TextureFillTest, AnUploadWhileAFillRunsElsewhereIsKept) {
    HeldSource held;
    auto texture = std::make_shared<Texture>(2, 2, held.Source(7));
    {
        FillAhead ahead({texture});
        held.begun.get_future().wait();
        std::thread letGo([&] { held.letGo.set_value(); });
        texture->LoadRawTextureData(Filled(9));
        letGo.join();
    }
    EXPECT_EQ(texture->ReadPixel(0, 0), (PixelColor{9, 9, 9, 9}));
    EXPECT_EQ(held.runs, 1);
}

TEST(TextureFillTest, ASourceThatFailsAheadStaysForItsUserWhoMeetsTheFailure) {
    int calls = 0;
    auto texture = std::make_shared<Texture>(2, 2, [&calls]() -> TextureBytes {
        if (++calls == 1) throw std::runtime_error("no memory just now");
        return Filled(3);
    });
    { FillAhead ahead({texture}); }
    EXPECT_TRUE(texture->Pending());
    EXPECT_EQ(texture->ReadPixel(0, 0), (PixelColor{3, 3, 3, 3}));
    EXPECT_EQ(calls, 2);

    auto failing = std::make_shared<Texture>(2, 2, []() -> TextureBytes { throw std::runtime_error("broken"); });
    EXPECT_THROW(FillTogether({failing}), std::runtime_error);
}

TEST(TextureFillTest, ASourceGivingTheWrongNumberOfBytesIsRefusedNamingBoth) {
    auto texture = std::make_shared<Texture>(2, 2, [] { return TextureBytes(5, 0); });
    try {
        FillTogether({texture});
        ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "a pixel source gave 5 bytes for a 2 x 2 texture");
    }
}

}  // namespace
}  // namespace crayvelle
