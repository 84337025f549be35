/*
 * Declares the call that hands image bytes, an album and a file name to an implementation, which
 * answers with a bool.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace crayvelle {

// The device's picture gallery.
class GalleryService {
public:
    virtual ~GalleryService() = default;
    virtual bool SaveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                           const std::string& fileName) = 0;
};

}  // namespace crayvelle
