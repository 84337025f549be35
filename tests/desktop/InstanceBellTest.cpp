#include "backends/desktop/InstanceBell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

TEST(InstanceBellTest, EachRingIsHeardOnceAndNobodyListeningIsNoAnswer) {
    test::TempFolder folder;
    const auto file = folder.Path() / "instance.sock";
    EXPECT_FALSE(InstanceBell::Ring(file));
    {
        InstanceBell bell(file);
        EXPECT_FALSE(bell.Rung());
        EXPECT_TRUE(InstanceBell::Ring(file));
        EXPECT_TRUE(InstanceBell::Ring(file));
        EXPECT_TRUE(bell.Rung());
        EXPECT_FALSE(bell.Rung());
    }
    // Closed with the run: nothing is left behind to answer.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(InstanceBell::Ring(file));
}

// A crashed run leaves its socket file; the next holder of the lock listens there again.
TEST(InstanceBellTest, AFileLeftBehindIsReplaced) {
    test::TempFolder folder;
    const auto file = folder.Path() / "instance.sock";
    std::ofstream(file) << "left over";
    InstanceBell bell(file);
    EXPECT_TRUE(InstanceBell::Ring(file));
    EXPECT_TRUE(bell.Rung());
}

// A data folder deep down has a path longer than a socket's address holds.
TEST(InstanceBellTest, AFolderDeepDownStillHasABell) {
    test::TempFolder folder;
    const auto deep = folder.Path() / std::string(100, 'd') / std::string(100, 'e');
    std::filesystem::create_directories(deep);
    InstanceBell bell(deep / "instance.sock");
    EXPECT_TRUE(std::filesystem::exists(deep / "instance.sock"));
    EXPECT_TRUE(InstanceBell::Ring(deep / "instance.sock"));
    EXPECT_TRUE(bell.Rung());
}

TEST(InstanceBellTest, APlaceNoSocketCanBeSaysWhereAndWhy) {
    test::TempFolder folder;
    const auto tooLong = folder.Path() / (std::string(120, 'x') + ".sock");
    const auto noFolder = folder.Path() / "missing" / "instance.sock";
    for (const auto& [file, reason] : {std::pair{tooLong, "too long"}, std::pair{noFolder, "No such file"}}) {
        try {
            InstanceBell bell(file);
            ADD_FAILURE() << "listened at " << file;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(file.string()));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(reason));
        }
        EXPECT_FALSE(InstanceBell::Ring(file));
    }
}

}  // namespace
}  // namespace crayvelle
