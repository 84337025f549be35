// A disk that fills while the app runs, on a small tmpfs of its own (mounting one needs root;
// elsewhere the test is skipped): saves fail and say so in plain words, no empty file is left
// behind, and with the room the store keeps in reserve the changes reach the next opening.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

using ::testing::HasSubstr;

constexpr std::uintmax_t MiB = 1 << 20;

// A tmpfs of the given size at a folder of its own, unmounted at the end.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, std::uintmax_t bytes) : path(at) {
        std::filesystem::create_directories(path);
        mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted; }
    // Writes a file until the disk has no room left.
    void Fill() const {
        std::ofstream filler(path / "filler", std::ios::binary);
        const std::string block(64 * 1024, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    void MakeRoom() const { std::filesystem::remove(path / "filler"); }

private:
    std::filesystem::path path;
    bool mounted = false;
};

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

TEST(FullDiskTest, ChangesMadeOnAFullDiskReachTheNextOpeningAndNoEmptyFileIsLeft) {
    struct Case {
        const char* name;
        std::uintmax_t reserve;
        bool kept;
    };
    for (const Case& c : {Case{"no reserve", 0, false}, Case{"a reserve", 8 * MiB, true}}) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const SmallDisk disk(folder / "disk", 16 * MiB);
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
        MemoryLog log;
        const std::string before(MiB, 'a'), painted(2 * MiB, 'b');
        auto store = std::make_unique<SqlitePreferencesStore>(folder / "disk", log, c.reserve);
        store->SetString("ColoringList0", before);
        store->Save();
        store->WaitForCheckpoint();
        ASSERT_FALSE(store->SavesFailing()) << log.Lines().back();
        disk.Fill();

        store->SetString("ColoringList1", painted);
        store->Save();
        EXPECT_TRUE(store->SavesFailing());
        EXPECT_THAT(log.Lines().back(), HasSubstr("(the disk is full)"));
        // The next save fails for the same reason, and is not told again.
        const std::size_t told = log.Lines().size();
        store->SetInt("Theme", 2);
        store->Save();
        EXPECT_EQ(log.Lines().size(), told);
        store.reset();

        for (const std::string& name : Names(folder / "disk")) {
            if (name.starts_with("prefs.sqlite3.unsaved-")) {
                EXPECT_GT(std::filesystem::file_size(folder / "disk" / name), 0u) << name << " is empty";
            }
        }
        disk.MakeRoom();
        store = std::make_unique<SqlitePreferencesStore>(folder / "disk", log);
        EXPECT_EQ(store->GetString("ColoringList0"), before);
        EXPECT_EQ(store->HasKey("ColoringList1") && store->GetString("ColoringList1") == painted, c.kept);
    }
}

// A run that starts on a full disk reads what is stored and keeps its changes in memory.
TEST(FullDiskTest, AStoreOpenedOnAFullDiskIsReadAndSaysTheDiskIsFull) {
    test::TempFolder folder;
    const SmallDisk disk(folder / "disk", 4 * MiB);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    MemoryLog log;
    {
        SqlitePreferencesStore store(folder / "disk", log);
        store.SetString("ColoringList0", "picture");
        store.Save();
    }
    disk.Fill();
    log = MemoryLog();

    SqlitePreferencesStore store(folder / "disk", log);

    EXPECT_EQ(store.GetString("ColoringList0"), "picture");
    EXPECT_TRUE(store.SavesFailing());
    EXPECT_EQ(store.FolderProblem(), std::optional<std::string>("the disk is full"));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_THAT(log.Lines()[0], HasSubstr("(the disk is full); nothing is saved in this run"));
}

}  // namespace
}  // namespace crayvelle
