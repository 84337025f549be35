#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace crayvelle::test {

// A fresh folder under the test's temporary directory, named after the test, removed afterwards.
// Folders made within one test get names of their own.
class TempFolder {
public:
    TempFolder() {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("crayvelle-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(made++);
        std::replace(name.begin(), name.end(), '/', '_');
        path = std::filesystem::path(testing::TempDir()) / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    static inline int made = 0;
    std::filesystem::path path;
};

}  // namespace crayvelle::test
