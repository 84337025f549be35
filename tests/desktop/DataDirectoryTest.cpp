/*
 * Checks how the data folder is chosen and what is then set up in it. The choice is tested as a
 * plain function: ResolveDataDirectory gets an optional option value and a lookup that
 * FakeEnvironment fills from a map, so the machine's own variables play no part. The later tests
 * build a DataDirectory inside a temporary folder and look at the disk: the folders it creates,
 * the file that stands in its way, and the root it may not write in. A root that cannot be created
 * throws, while one that is merely unwritable is accepted and reports its reason through
 * WriteProblem.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "backends/desktop/DataDirectory.h"
#include "support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unwritable.h"

namespace crayvelle {
namespace {

// The lambda holds its own copy of the map, so the lookup stays valid after the argument is gone.
// A name missing from the map gives nullopt, but a name mapped to "" gives an empty string, which
// lets the cases tell an unset variable from an empty one.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataDirectoryTest, OptionThenOwnVariableThenXdgThenHome) {
    struct Case {
        std::string name;
        std::optional<std::string> option;
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // With the three variables set to different folders, the path that comes out shows which
    // source won.
    const std::map<std::string, std::string> everything{
        {"CRAYVELLE_DATA_DIR", "/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/kid"}};
    // The option and CRAYVELLE_DATA_DIR are taken as they stand, while the shared places get a
    // folder of their own: "/xdg" becomes "/xdg/crayvelle" and "/home/kid" becomes
    // "/home/kid/.local/share/crayvelle". An empty or relative value drops through to the next
    // source.
    const std::vector<Case> cases{
        {"option wins", "/opt/dir", everything, "/opt/dir"},
        {"relative option kept", "rel/dir", everything, "rel/dir"},
        {"own variable", std::nullopt, everything, "/own"},
        {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/kid"}}, "/xdg/crayvelle"},
        {"home", std::nullopt, {{"HOME", "/home/kid"}}, "/home/kid/.local/share/crayvelle"},
        {"empty own variable is unset", std::nullopt,
         {{"CRAYVELLE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/crayvelle"},
        {"empty xdg is unset", std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/kid"}}, "/home/kid/.local/share/crayvelle"},
        {"relative xdg is ignored", std::nullopt,
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/kid"}}, "/home/kid/.local/share/crayvelle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveDataDirectory(c.option, FakeEnvironment(c.environment)), std::filesystem::path(c.expected));
    }
}

TEST(DataDirectoryTest, NowhereToGoIsAnError) {
    // Both sources are present but unusable: HOME is empty and XDG_DATA_HOME is relative.
    EXPECT_THROW(ResolveDataDirectory(std::nullopt, FakeEnvironment({{"HOME", ""}, {"XDG_DATA_HOME", "rel"}})),
                 std::runtime_error);
    // An empty option is not the same as no option: it is refused, even though HOME would have
    // given a folder.
    EXPECT_THROW(ResolveDataDirectory(std::string(), FakeEnvironment({{"HOME", "/home/kid"}})),
                 std::invalid_argument);
}

TEST(DataDirectoryTest, ProcessEnvironmentReadsTheRealEnvironment) {
    EnvironmentLookup environment = ProcessEnvironment();
    // PATH must be set where the tests run, because a std::string cannot be made from the null
    // that getenv gives for an unset name.
    EXPECT_EQ(environment("PATH"), std::optional<std::string>(std::getenv("PATH")));
    EXPECT_EQ(environment("CRAYVELLE_SURELY_UNSET_VARIABLE"), std::nullopt);
}

TEST(DataDirectoryTest, CreatesTheRootAndItsFolders) {
    test::TempFolder folder;
    // Neither a nor b is there yet, so the constructor has to create the parents too.
    DataDirectory dir(folder / "a" / "b");
    EXPECT_EQ(dir.Root(), folder / "a" / "b");
    EXPECT_EQ(dir.PersistentDataPath(), folder / "a" / "b" / "data");
    EXPECT_EQ(dir.TemporaryCachePath(), folder / "a" / "b" / "cache");
    EXPECT_EQ(dir.GalleryPath(), folder / "a" / "b" / "gallery");
    for (const auto& sub : {dir.PersistentDataPath(), dir.TemporaryCachePath(), dir.GalleryPath()})
        EXPECT_TRUE(std::filesystem::is_directory(sub)) << sub;
    // An existing directory is used as it is.
    WriteFileBytes(dir.PersistentDataPath() / "kept", std::vector<std::uint8_t>{1});
    DataDirectory again(folder / "a" / "b");
    EXPECT_TRUE(std::filesystem::exists(again.PersistentDataPath() / "kept"));
}

TEST(DataDirectoryTest, RelativeRootBecomesAbsolute) {
    test::TempFolder folder;
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    DataDirectory dir("relative");
    // The working directory belongs to the whole process, so it is put back. Doing so before the
    // check also shows that the root was made absolute during construction and does not follow
    // later changes.
    std::filesystem::current_path(before);
    EXPECT_EQ(dir.Root(), folder / "relative");
}

TEST(DataDirectoryTest, FolderThatCannotBeCreatedIsNamedInTheError) {
    struct Case {
        std::string name;
        std::string blockingFile;  // a plain file where a folder must go
    };
    // In the first case the file stands at the root itself. In the second the root is a real
    // folder and only its cache is blocked, so the message must name root/cache and not just the
    // root.
    const std::vector<Case> cases{{"root", "root"}, {"cache folder", "root/cache"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        std::filesystem::create_directories((folder / c.blockingFile).parent_path());
        WriteFileBytes(folder / c.blockingFile, std::vector<std::uint8_t>{1});
        try {
            DataDirectory dir(folder / "root");
            FAIL() << "created a folder over a file";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(),
                        ::testing::HasSubstr("cannot create the data folder " + (folder / c.blockingFile).string()));
        }
    }
}

// A folder the app may not write in is used for reading: the reason is kept for the parent.
TEST(DataDirectoryTest, UnwritableRootIsUsedAndSaysWhy) {
    test::TempFolder folder;
    // This temporary object creates the root and its folders while writing is still allowed, so
    // the loop starts from a complete data folder.
    EXPECT_EQ(DataDirectory(folder / "root").WriteProblem(), std::nullopt);
    // The first root already exists, the second would have to be created inside the unwritable
    // one. Neither may throw, and both give the same reason.
    for (const std::filesystem::path& root : {folder / "root", folder / "root" / "inner"}) {
        SCOPED_TRACE(root);
        const test::Unwritable unwritable(folder / "root");
        if (!unwritable.Held()) GTEST_SKIP() << "cannot make a folder unwritable here";
        DataDirectory dir(root);
        EXPECT_EQ(dir.WriteProblem(), std::optional<std::string>("Crayvelle is not allowed to write there"));
    }
}

}  // namespace
}  // namespace crayvelle
