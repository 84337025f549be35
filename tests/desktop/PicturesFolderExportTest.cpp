// The desktop's exports land in Crayvelle/ of the user's pictures folder, as xdg-user-dir names
// it, else ~/Pictures; nothing already there is replaced.
#include <gtest/gtest.h>

#include <fstream>

#include "backends/desktop/PicturesFolderExport.h"
#include "support/FileBytes.h"
#include "support/MemoryLog.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace crayvelle::test {
namespace {

// HOME and XDG_CONFIG_HOME both point into a temporary folder, so the lookup reads the test's
// settings and the exports stay out of the real pictures folder. home is declared before the two
// variables because they take their values from its path.
class PicturesFolder : public ::testing::Test {
protected:
    std::vector<std::uint8_t> bytes{'z', 'i', 'p'};
    TempFolder home;
    ScopedEnvironment homeVariable{"HOME", home.Path().c_str()};
    ScopedEnvironment config{"XDG_CONFIG_HOME", (home.Path() / "config").c_str()};
    MemoryLog log;
};

TEST_F(PicturesFolder, IsThePicturesFolderTheUserSetUp) {
    std::filesystem::create_directories(home.Path() / "config");
    // $HOME is written literally and resolved when the setting is read, so it leads to the
    // temporary home.
    std::ofstream(home.Path() / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    PicturesFolderExport exports(std::nullopt, log);
    ASSERT_TRUE(exports.Export("Crayvelle_1.zip", bytes));
    EXPECT_EQ(exports.Place(), (home.Path() / "Bilder" / "Crayvelle").string());
    EXPECT_EQ(ReadFileBytes(home.Path() / "Bilder" / "Crayvelle" / "Crayvelle_1.zip"), bytes);
}

// The config folder is never created here, so there is no setting to find and ~/Pictures is used.
TEST_F(PicturesFolder, IsHomePicturesWhenNoneIsSetUp) {
    PicturesFolderExport exports(std::nullopt, log);
    ASSERT_TRUE(exports.Export("Crayvelle_1.zip", bytes));
    EXPECT_EQ(ReadFileBytes(home.Path() / "Pictures" / "Crayvelle" / "Crayvelle_1.zip"), bytes);
}

TEST_F(PicturesFolder, NeverReplacesAFileAlreadyThere) {
    // A folder passed in is used as it is, with no Crayvelle folder added below it.
    PicturesFolderExport exports(home.Path() / "out", log);
    ASSERT_TRUE(exports.Export("Crayvelle_1.zip", bytes));
    std::vector<std::uint8_t> second{'n', 'e', 'w'};
    // The same name again still succeeds: the number goes before the extension, so Crayvelle_1.zip
    // becomes Crayvelle_1-2.zip and the first file keeps its bytes.
    ASSERT_TRUE(exports.Export("Crayvelle_1.zip", second));
    EXPECT_EQ(ReadFileBytes(home.Path() / "out" / "Crayvelle_1.zip"), bytes);
    EXPECT_EQ(ReadFileBytes(home.Path() / "out" / "Crayvelle_1-2.zip"), second);
    // The parent is told the name the second one really got.
    EXPECT_EQ(exports.LastWritten(), "Saved as " + (home.Path() / "out" / "Crayvelle_1-2.zip").string());
}

TEST_F(PicturesFolder, AFolderThatCannotBeMadeIsLoggedByName) {
    // A plain file stands where a parent folder is needed, so out cannot be created below it.
    std::ofstream(home.Path() / "taken") << "a file";
    PicturesFolderExport exports(home.Path() / "taken" / "out", log);
    EXPECT_FALSE(exports.Export("Crayvelle_1.zip", bytes));
    // A failed export leaves no "Saved as" message behind.
    EXPECT_EQ(exports.LastWritten(), "");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("cannot write " + (home.Path() / "taken" / "out").string()), std::string::npos)
        << log.Lines().back();
}

}  // namespace
}  // namespace crayvelle::test
