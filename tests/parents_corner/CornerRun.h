/*
 * Builds a headless run of the app whose outside services are members that tests can look into,
 * swap or tell to fail. The constructor copies the two scene files from the source tree and points
 * the boundary at those members, but opens no scene, so a test can seed entries and photos first.
 * After opening one, tests press buttons by handler name and read the outcome from the state the
 * corner's manager writes, or from what the exports, the printer and the file map have kept.
 */
#pragma once
// The real main screen and parents' corner through the headless harness, with a PNG encoder, an
// export place and a printer that keep what they are given, files in memory and the JPEG codecs.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/image_codecs/JpegDecoder.h"
#include "backends/image_codecs/JpegEncoder.h"
#include "backends/image_codecs/PngCodec.h"
#include "chooser/ChooserControllers.h"
#include "parents_corner/ParentsCornerControllers.h"
#include "parents_corner/ParentsCornerManager.h"
#include "platform/ExportService.h"
#include "platform/Printer.h"
#include "sound/SoundControllers.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/support/MemoryFiles.h"

namespace crayvelle::test {

class KeptExports : public ExportService {
public:
    bool Export(const std::string& name, std::span<const std::uint8_t> bytes) override {
        // A refusal returns before anything is kept, so LastWritten goes on giving its earlier
        // answer.
        if (refuse) return false;
        // The bytes are copied because a span only views the caller's memory, and tests read them
        // after the call is over.
        files.push_back({name, {bytes.begin(), bytes.end()}});
        return true;
    }
    std::string Place() const override { return "the kept folder"; }
    std::string LastWritten() const override { return files.empty() ? "" : "Kept as " + files.back().name; }
    bool OpensPlace() const override { return opens; }
    void OpenPlace() override { ++opened; }

    bool refuse = false;
    bool opens = true;
    std::vector<ZipEntry> files;
    int opened = 0;
};

// Keeps every picture it is asked to print and answers as told.
class KeptPrints : public Printer {
public:
    struct Print {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string title;
    };
    PrintOutcome Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) override {
        prints.push_back({rgba, width, height, title});
        return answer;
    }

    PrintOutcome answer{true, "The picture is on its way to the printer."};
    // The member function Print hides the struct of the same name, so the type can only be named
    // here with the word struct in front.
    std::vector<struct Print> prints;
};

inline ControllerRegistry CornerRegistry() {
    ControllerRegistry registry;
    RegisterChooserControllers(registry);
    RegisterSoundControllers(registry);
    RegisterParentsCornerControllers(registry);
    return registry;
}

// Reads the whole file into a string. A file that cannot be opened gives an empty string and no
// error here.
inline std::string SourceScreen(const std::string& name) {
    std::ifstream file(CRAYVELLE_SOURCE_DIR "/assets/scenes/" + name + ".json");
    return {std::istreambuf_iterator<char>(file), {}};
}

class CornerRun : public HeadlessScreen {
public:
    explicit CornerRun(int width = 1280, int height = 720) : HeadlessScreen(CornerRegistry(), "", width, height) {
        screens.Add("MainScene", SourceScreen("MainScene"));
        screens.Add("ParentsCorner", SourceScreen("ParentsCorner"));
        // A base class is built before the members, so the folder's path cannot be handed to
        // HeadlessScreen and is set here, once both scenes are in the folder.
        scenesDir = screens.Path();
        // The boundary takes plain addresses of this object's own members. A test can set one to
        // null, or to a service of its own, before it opens the scene.
        boundary.png = &png;
        boundary.exports = &exports;
        boundary.files = &files;
        boundary.jpegDecoder = &jpegDecoder;
        boundary.printer = &printer;
    }
    // A camera picture as the painting screen's camera writes it.
    void AddCameraPicture(const std::string& name, const Texture& picture) {
        // JPEG loses detail, so tests compare against the stored bytes or their decoded pixels and
        // not against the picture passed in.
        files.written["/data/" + name] = jpeg.Encode(PixelView::Of(picture));
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log.Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Scene() const { return engine->ActiveSceneName(); }
    // Answers the corner's sum, so the corner itself shows.
    void PassGate() {
        Frames(1);
        const nlohmann::json sum = Corner()["sum"];
        // Enters the answer digit by digit from the left: 7 and 8 make 15, so the handler is
        // called with 1 and then with 5.
        for (char digit : std::to_string(sum[0].get<int>() + sum[1].get<int>())) Call("OnGateNumberButtonClicked", digit - '0');
    }
    // Asks the manager for its state afresh on each call and returns a copy, so a value read
    // earlier does not follow later changes.
    nlohmann::json Corner() const {
        nlohmann::json state;
        Controller<ParentsCornerManager>().WriteState(state);
        return state["parentsCorner"];
    }

    ScreenFolder screens;
    PngCodec png;
    KeptExports exports;
    MemoryFiles files;
    JpegEncoder jpeg;
    JpegDecoder jpegDecoder;
    KeptPrints printer;
};

}  // namespace crayvelle::test
