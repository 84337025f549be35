#pragma once
// The app's PNG assets, decoded on first use as the app decodes them, with a record of which
// files were decoded, so a test can tell what a screen decoded and when.
#include <mutex>
#include <string>
#include <vector>

#include "backends/image_codecs/PngCodec.h"
#include "support/DeferredPng.h"
#include "platform/Log.h"
#include "platform/TextureLoader.h"

namespace crayvelle::test {

class RecordingTextureLoader : public TextureLoader {
public:
    explicit RecordingTextureLoader(Log& log_) : log(log_) {}

    TexturePtr LoadTexture(const std::string& path) override {
        return LoadDeferredPng(
            path,
            [this](std::span<const std::uint8_t> file, const std::string& name) {
                {
                    // Decodes may run on several threads at once.
                    std::lock_guard<std::mutex> hold(lock);
                    decoded.push_back(name);
                }
                return PngCodec().DecodePixels(file, name);
            },
            log);
    }

    // Paths of the files decoded so far, in the order their decoding began.
    std::vector<std::string> Decoded() const {
        std::lock_guard<std::mutex> hold(lock);
        return decoded;
    }

private:
    Log& log;
    mutable std::mutex lock;
    std::vector<std::string> decoded;
};

}  // namespace crayvelle::test
