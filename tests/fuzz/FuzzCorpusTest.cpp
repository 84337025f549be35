/*
 * Feeds stored input files to the functions the fuzzer drives, as ordinary tests. Each entry of
 * FuzzEntries becomes one test, which gathers the files from the corpus and regressions folders
 * bearing the entry's name and passes their bytes to its feed function. An exception that escapes
 * from feed fails the test and names the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzEntries.h"

namespace crayvelle {

// GoogleTest finds PrintTo by the argument's type, a lookup that passes over unnamed namespaces,
// so this stays outside the one below.
void PrintTo(const FuzzEntry& entry, std::ostream* out) { *out << entry.name; }

namespace {

namespace fs = std::filesystem;

const fs::path kFuzz = CRAYVELLE_SOURCE_DIR "/fuzz";

std::vector<std::uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // A missing folder gives an empty list where directory_iterator would throw, so an entry with
    // no kept crashes needs no regressions folder.
    if (fs::is_directory(folder))
        for (const auto& item : fs::directory_iterator(folder))
            if (item.is_regular_file()) files.push_back(item.path());
    return files;
}

class FuzzCorpusTest : public ::testing::TestWithParam<FuzzEntry> {};

// Every seed and every input that once crashed goes through the entry the fuzzer uses.
TEST_P(FuzzCorpusTest, SeedsAndKeptCrashesAreHandled) {
    const FuzzEntry& entry = GetParam();
    std::vector<fs::path> seeds = FilesIn(kFuzz / "corpus" / entry.name);
    // This does not end the test, so kept crashes still run when the seeds are missing.
    EXPECT_FALSE(seeds.empty()) << "no seeds in fuzz/corpus/" << entry.name;
    std::vector<fs::path> all = seeds;
    for (const fs::path& kept : FilesIn(kFuzz / "regressions" / entry.name)) all.push_back(kept);
    for (const fs::path& file : all) {
        std::vector<std::uint8_t> bytes = ReadAll(file);
        EXPECT_NO_THROW(entry.feed(bytes)) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, FuzzCorpusTest, ::testing::ValuesIn(FuzzEntries()),
                         [](const auto& info) { return info.param.name; });

TEST(FuzzEntriesTest, UnknownNameIsRefused) { EXPECT_THROW(FindFuzzEntry("jpeg"), std::invalid_argument); }

}  // namespace
}  // namespace crayvelle
