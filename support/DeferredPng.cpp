/*
 * Splits the loading of a PNG in two: the file's bytes and layout are taken at once, and a lambda
 * handed to the Texture decodes them later. Failures of the first half are thrown as ImageError,
 * those of the second become a log line and blank pixels.
 */
#include "support/DeferredPng.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/ImageCodec.h"
#include "support/FileBytes.h"
#include "support/PngLayout.h"

namespace crayvelle {

TexturePtr LoadDeferredPng(const std::string& path, PngDecoder decode, Log& log) {
    // Shared, so that copying the lambda copies a pointer and not the file's bytes.
    auto file = std::make_shared<std::vector<std::uint8_t>>();
    try {
        *file = ReadFileBytes(path);
    } catch (const std::system_error& error) {
        throw ImageError(std::string("cannot read PNG: ") + error.what());
    }
    const PngLayout layout = ReadPngLayout(*file, path);
    const std::size_t size = static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height) * 4;
    // The file's bytes live until the first use, then only the pixels do.
    return std::make_shared<Texture>(
        layout.width, layout.height, [file, path, size, decode = std::move(decode), &log]() -> TextureBytes {
            try {
                TextureBytes pixels = decode(*file, path);
                // Either way the texture gets exactly width * height * 4 bytes: a wrong count is
                // thrown into the handler below.
                if (pixels.size() != size)
                    throw ImageError("cannot decode PNG " + path + ": its size is not the one its header gave before");
                return pixels;
            } catch (const ImageError& error) {
                // Several images may be decoded at once (FillTogether).
                static std::mutex logging;
                std::lock_guard<std::mutex> hold(logging);
                // The log is held by reference, so it must outlive the texture's first use.
                log.Write(std::string(error.what()) + "; it shows as transparent");
                return TextureBytes(size, 0);
            }
        });
}

}  // namespace crayvelle
