#pragma once
// Runs the app in-process on the app's own test screens (tests/app/scenes, assets in
// tests/app/assets) or on the real screens, with a fresh data directory per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/desktop/App.h"
#include "app/lib/ControllerSetup.h"
#include "support/FileBytes.h"
#include "tests/app/TestController.h"
#include "tests/support/TempFolder.h"

namespace crayvelle::test {

inline const std::string kTestScenes = CRAYVELLE_SOURCE_DIR "/tests/app/scenes";
inline const std::string kTestAssets = CRAYVELLE_SOURCE_DIR "/tests/app/assets";

// Points the assets folder elsewhere for the life of the object.
class ScopedAssetsDir {
public:
    explicit ScopedAssetsDir(const std::string& dir) { setenv("CRAYVELLE_ASSETS_DIR", dir.c_str(), 1); }
    ~ScopedAssetsDir() { unsetenv("CRAYVELLE_ASSETS_DIR"); }
    ScopedAssetsDir(const ScopedAssetsDir&) = delete;
    ScopedAssetsDir& operator=(const ScopedAssetsDir&) = delete;
};

struct RunResult {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs in the test's own folder, so the files a script writes by relative name land there.
class AppRun : public ::testing::Test {
protected:
    AppRun() : previousDir(std::filesystem::current_path()) { std::filesystem::current_path(folder.Path()); }
    ~AppRun() override { std::filesystem::current_path(previousDir); }

    // A headless run of the script text with this test's data directory; extra arguments follow.
    RunResult RunScript(const std::string& text, std::vector<std::string> extra = {},
                        const ControllerRegistry& controllers = TestControllers()) {
        std::filesystem::path script = folder / "script.txt";
        std::ofstream(script) << text;
        std::vector<std::string> arguments{"--headless", "--script", script.string(), "--data-dir", DataDir()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Run(arguments, controllers);
    }
    RunResult Run(const std::vector<std::string>& arguments, const ControllerRegistry& controllers = TestControllers()) {
        std::ostringstream out, err;
        int code = RunApp(arguments, controllers, out, err);
        return {code, out.str(), err.str()};
    }
    std::string DataDir() const { return (folder / "data").string(); }
    std::string File(const std::string& name) const { return (folder / name).string(); }
    nlohmann::json ReadJson(const std::string& name) const { return nlohmann::json::parse(std::ifstream(File(name))); }
    std::vector<std::uint8_t> ReadBytes(const std::string& name) const { return ReadFileBytes(File(name)); }

    std::string ReadLogFile() const {
        std::ostringstream text;
        text << std::ifstream(folder / "data" / "log.txt").rdbuf();
        return text.str();
    }

    TempFolder folder;
    std::filesystem::path previousDir;
};

// Runs on the app's own test screens and assets.
class TestScreensRun : public AppRun {
protected:
    RunResult RunTestScreens(const std::string& text, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--scenes", kTestScenes});
        return RunScript(text, extra);
    }

    ScopedAssetsDir assets{kTestAssets};
};

}  // namespace crayvelle::test
