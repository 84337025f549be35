#include "fuzz/FuzzEntries.h"

#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/lib/ControllerSetup.h"
#include "app/desktop/ScriptError.h"
#include "app/desktop/ScriptParser.h"
#include "fuzz/BriefScriptRun.h"
#include "backends/image_codecs/PngCodec.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/WavDecoding.h"
#include "canvas/Base64.h"
#include "canvas/ColoringBookCanvas.h"
#include "engine/Controller.h"
#include "support/MemoryPreferencesStore.h"
#include "engine/SceneLoader.h"
#include "platform/TextureLoader.h"

namespace crayvelle {

namespace {

std::string_view Text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A decoder bug that loses or invents bytes is as much a finding as a crash.
void Check(bool ok, const char* what) {
    if (!ok) throw std::logic_error(what);
}

void FeedBase64(std::span<const std::uint8_t> bytes) {
    std::optional<std::vector<std::uint8_t>> decoded = DecodeBase64(Text(bytes));
    if (decoded) Check(EncodeBase64(*decoded) == Text(bytes), "accepted Base64 that does not encode back to itself");
    std::string encoded = EncodeBase64(bytes);
    std::optional<std::vector<std::uint8_t>> back = DecodeBase64(encoded);
    Check(back && std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()),
          "Base64 of the bytes does not decode back to them");
}

// The first byte picks a small canvas size, the rest is the stored entry's text.
void FeedSavedPicture(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    MemoryPreferencesStore store;
    ColoringBookCanvas canvas;
    canvas.preferences = &store;
    canvas.texWidth = 1 + bytes[0] % 16;
    canvas.texHeight = 1 + bytes[0] / 16;
    store.SetString("ColoringList0", std::string(Text(bytes.subspan(1))));
    std::optional<Bytes> loaded = canvas.LoadImage("ColoringList0");
    if (loaded) Check(loaded->size() == 4u * canvas.texWidth * canvas.texHeight, "loaded an entry of the wrong size");
}

// Every image a screen names is the same small picture: the loader is under test, not libpng.
class StandInTextures : public TextureLoader {
public:
    TexturePtr LoadTexture(const std::string&) override { return std::make_shared<Texture>(4, 4); }
};

void FeedSceneFile(std::span<const std::uint8_t> bytes) {
    static StandInTextures textures;
    static const ControllerRegistry controllers = AppControllers();
    SceneAssets assets("assets", &textures, nullptr);
    std::istringstream text{std::string(Text(bytes))};
    try {
        LoadedScene scene = LoadSceneText("Fuzz.json", text, assets, controllers, nullptr);
        for (Controller* controller : scene.controllers) controller->CheckObjects();
    } catch (const SceneError&) {
    }
}

// A script the parser takes is also run, briefly, on the app's screens: what its commands do
// to the controllers is under test as much as the reading of its lines.
void FeedScript(std::span<const std::uint8_t> bytes) {
    static const BriefScriptRun run(std::filesystem::temp_directory_path() /
                                    ("crayvelle-fuzz-script-" + std::to_string(getpid())));
    try {
        run.Run(ParseScript(Text(bytes)));
    } catch (const ScriptError&) {
    }
}

void FeedPng(std::span<const std::uint8_t> bytes) {
    try {
        Texture texture = PngCodec().Decode(bytes, "fuzz.png");
        Check(texture.Width() > 0 && texture.Height() > 0, "decoded an empty picture");
    } catch (const ImageError&) {
    }
}

// The mixer opens once, on SDL's dummy driver (no sound card), so sounds are converted to the
// app's own output format by the decoder SdlAudio::LoadClip uses.
void FeedWav(std::span<const std::uint8_t> bytes) {
    static const std::unique_ptr<SdlAudio> audio = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return std::make_unique<SdlAudio>();
    }();
    try {
        Mix_FreeChunk(DecodeWav(bytes, "fuzz.wav"));
    } catch (const std::runtime_error&) {
    }
}

}  // namespace

const std::vector<FuzzEntry>& FuzzEntries() {
    static const std::vector<FuzzEntry> entries{
        {"base64", FeedBase64}, {"saved_picture", FeedSavedPicture}, {"scene_file", FeedSceneFile},
        {"script", FeedScript}, {"png", FeedPng},                     {"wav", FeedWav},
    };
    return entries;
}

const FuzzEntry& FindFuzzEntry(const std::string& name) {
    for (const FuzzEntry& entry : FuzzEntries())
        if (entry.name == name) return entry;
    throw std::invalid_argument("no fuzz entry named \"" + name + "\"");
}

}  // namespace crayvelle
