#pragma once
#include "platform/AnimationEncoder.h"

struct WebPAnimEncoder;

namespace crayvelle {

// An animated WebP, every frame lossless, so the last one is the picture byte for byte; libwebp's
// animation encoder keeps only what changed from frame to frame.
class WebpAnimationEncoder final : public AnimationEncoder {
public:
    WebpAnimationEncoder() = default;
    ~WebpAnimationEncoder() override;
    WebpAnimationEncoder(const WebpAnimationEncoder&) = delete;
    WebpAnimationEncoder& operator=(const WebpAnimationEncoder&) = delete;

    void Begin(int width, int height) override;
    void AddFrame(std::span<const std::uint8_t> rgba, int timeMs) override;
    std::vector<std::uint8_t> Finish(int endMs) override;
    std::string FileExtension() const override { return "webp"; }

private:
    [[noreturn]] void Fail(const char* what) const;

    WebPAnimEncoder* encoder = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace crayvelle
